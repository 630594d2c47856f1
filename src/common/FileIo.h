#pragma once
// Whole-file operations on the data files. Files are replaced atomically: the new content
// goes to a temporary file beside the target, is flushed to disk and renamed over it, so a
// crash or a failed write at any moment leaves the previous file whole. Failures are values
// carrying the system's reason; the window that asked decides what the cook sees.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace saporel {

struct FileResult {
    bool ok = true;
    int error = 0;      // errno of the failing call, 0 when ok
    std::string reason; // the system's words for it ("No space left on device"), empty when ok
    explicit operator bool() const { return ok; }
    static FileResult success() { return {}; }
    static FileResult failure(int err);
};

// Reads the whole file; a missing file is created empty (and reads as empty).
FileResult readOrCreateFile(const std::filesystem::path& file, std::string& bytes);
// Replaces the file's content with `bytes` atomically (temporary file, fsync, rename).
FileResult writeFileAtomically(const std::filesystem::path& file, std::string_view bytes);
// Deletes the file; a file that is already gone counts as success.
FileResult deleteFile(const std::filesystem::path& file);
// Removes the temporary files a killed program left beside `file` in the middle of a save
// (".Ing.dat.tmp-1234": the file's name and the saving program's id) and returns their paths.
// The file itself and every other name stay. Only safe while no other program can be saving
// there, that is with the data folder locked.
std::vector<std::filesystem::path> removeLeftoverTemporaries(const std::filesystem::path& file);

} // namespace saporel
