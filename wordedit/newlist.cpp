#include "wordedit/newlist.h"

#include "platform/machine/dosfile.h"

namespace {

constexpr int readonlybit = 0x01;

int writefield(const void* field, int size)
{
    int written = pc::dos_write(wordhandle, field, static_cast<std::uint16_t>(size));
    if (written == size)
        return 0;
    return written < 0 ? pc::doserror : pc::doserr_diskfull;
}

// The read-only rule of "WORD.DAT": the list it holds may not be replaced.
int mayreplace()
{
    int attributes = pc::dos_getattributes(wordfilename);
    if (attributes == -1)
        return 0;   // no list yet: nothing to protect
    if (attributes & readonlybit)
        return pc::doserr_accessdenied;
    int handle = pc::dos_open(wordfilename, pc::access_write);
    if (handle == -1)
        return pc::doserror;
    pc::dos_close(handle);
    return 0;
}

}  // namespace

int startnewlist()
{
    if (int error = mayreplace())
        return error;
    // A run that never finished may have left its file; there is only ever this one name.
    pc::dos_delete(newlistname);
    int handle = pc::dos_createnew(newlistname, 0);
    if (handle == -1)
        return pc::doserror;
    wordhandle = static_cast<std::int16_t>(handle);
    return 0;
}

int addrecord(const char word[wordfieldsize], const char shadow[colorfieldsize],
              const char foreground[colorfieldsize])
{
    if (int error = writefield(word, wordfieldsize))
        return error;
    if (int error = writefield(shadow, colorfieldsize))
        return error;
    return writefield(foreground, colorfieldsize);
}

int finishnewlist()
{
    const std::uint8_t endoffile = endoffilebyte;
    if (int error = writefield(&endoffile, 1))
        return error;
    if (pc::dos_commit(wordhandle) == -1)
        return pc::doserror;
    int closed = pc::dos_close(wordhandle);
    wordhandle = -1;
    if (closed == -1)
        return pc::doserror;
    // The move refuses a "WORD.DAT" made read-only while the list was typed.
    if (pc::dos_rename(newlistname, wordfilename) == -1)
        return pc::doserror;
    return 0;
}

void dropnewlist()
{
    closewordfile();
    pc::dos_delete(newlistname);
}
