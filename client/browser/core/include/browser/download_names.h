// Names for a download on its way to disk: the name the save dialog offers,
// and the hidden name the data is written under until it is complete, so that
// no half-written file ever carries the name the player chose.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace browser {

// The server's (or the page's) suggested name reduced to a plain file name:
// no folders (either slash), no control characters, no leading dots or
// spaces, at most 200 bytes without splitting a UTF-8 character. Empty, "."
// and ".." give "下载".
std::string offeredFileName(std::string_view suggested);

// A path next to `destination` (a full path) that `exists` says is free:
// ".<name>.part", then ".<name>.1.part", ... Empty when 1000 tries are all taken.
std::string temporaryDownloadPath(const std::string& destination,
                                  const std::function<bool(const std::string&)>& exists);

}  // namespace browser
