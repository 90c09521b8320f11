// Every case runs in a fresh directory of its own, which is the DOS current directory; the word
// file is closed and the directory removed afterwards.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/dos/dosfile.h"
#include "wordfile/wordfile.h"

class wordfiledirectory : public ::testing::Test {
protected:
    void SetUp() override {
        previous = std::filesystem::current_path();
        char pattern[] = "/tmp/wordshow-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        directory = pattern;
        std::filesystem::current_path(directory);
    }
    void TearDown() override {
        closewordfile();
        std::filesystem::current_path(previous);
        std::filesystem::remove_all(directory);
    }
    std::filesystem::path previous;
    std::filesystem::path directory;
};
