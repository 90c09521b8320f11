// Recording shown screens as numbered indexed PNG files, 000001.png on, in a directory that is
// made when it does not exist yet.
#pragma once
#include <memory>
#include <string>

#include "platform/record/record.h"

namespace pc {

std::unique_ptr<recordtarget> makepngpages(const std::string& directory);

}  // namespace pc
