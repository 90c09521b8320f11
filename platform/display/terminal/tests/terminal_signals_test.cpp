// The terminal's signal events: every resize that arrives is reported by a later
// terminalevents() call, however it falls against the call that clears them. A child process
// takes a pty of its own, one thread sends SIGWINCH to the reading thread again and again, for
// a while, and waits each time until the reader has seen it. The while is a time, not a number
// of rounds: on one busy core a round waits for the scheduler to run the reader.
#include <gtest/gtest.h>

#include <pthread.h>
#include <pty.h>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>
#include <atomic>
#include <chrono>
#include <csignal>
#include <thread>

#include "platform/display/terminal/session.h"

namespace {

constexpr auto sending = std::chrono::seconds(2);
constexpr int lost = 3;  // the child's status when a resize was never reported

// Runs in the child, on the pty: 0 when every resize was seen. The reader calls
// terminalevents() without pause, so that signals land at every point of it; the sender waits,
// yielding the processor, until the reader has seen its last signal, or gives up after a
// generous cap: a reported resize takes microseconds, a lost one never comes.
int stress() {
    pc::terminalfacts facts;
    if (!pc::terminalenter(facts, pc::keystringquery{nullptr, nullptr, 0})) return 2;
    std::atomic<int> seen{0};
    std::atomic<bool> stop{false};
    bool missed = false;
    pthread_t reader = pthread_self();
    std::thread sender([&] {
        const auto end = std::chrono::steady_clock::now() + sending;
        for (int i = 1; std::chrono::steady_clock::now() < end && !missed; ++i) {
            pthread_kill(reader, SIGWINCH);
            auto cap = std::chrono::steady_clock::now() + std::chrono::seconds(5);
            while (seen.load() < i && !missed) {
                sched_yield();
                missed = std::chrono::steady_clock::now() > cap;
            }
        }
        stop = true;
    });
    while (!stop)
        if (pc::terminalevents() & pc::terminalresized) seen.fetch_add(1);
    sender.join();
    pc::terminalleave();
    return missed ? lost : 0;
}

TEST(terminalsignals, noresizeislostagainsttheread) {
    int master = -1;
    winsize size{24, 80, 0, 0};
    pid_t pid = forkpty(&master, nullptr, nullptr, &size);
    ASSERT_GE(pid, 0);
    if (pid == 0) _exit(stress());
    // Read what the child writes to its terminal so that it never blocks.
    std::thread drain([master] {
        char buf[4096];
        while (read(master, buf, sizeof buf) > 0) {}
    });
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    close(master);
    drain.join();
    ASSERT_TRUE(WIFEXITED(status)) << "the child ended by signal " << WTERMSIG(status);
    EXPECT_NE(WEXITSTATUS(status), lost) << "a resize was never reported";
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
