#pragma once
// Reads an open descriptor to its end, retrying reads a signal interrupts. Returns 0, or the
// errno of the read that failed; `tooLong` is set (and reading stops) once more than `limit`
// bytes have come. The descriptor is left open: the caller closes what it opened.
#include <cstddef>
#include <string>

namespace kg {

int ReadAll(int fd, std::string& out, std::size_t limit, bool& tooLong);

}  // namespace kg
