#include "shell/list_file.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <random>
#include <system_error>

namespace tavro {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kWriteChunk = 64 << 10;            // bytes gathered before each write
constexpr int kTemporaryNameTries = 16;                  // names tried before giving up on EEXIST
constexpr std::uint64_t kTemporaryNumbers = 1000000000;  // a temporary name's number is below
constexpr mode_t kOwnerOnlyFile = 0600;
constexpr mode_t kUserDefaultFile = 0666;  // the umask takes its share off
constexpr mode_t kOwnerOnlyFolder = 0700;

std::string reason(int error) {
    return std::generic_category().message(error);
}

[[noreturn]] void fail(const char* what, const fs::path& path, int error) {
    throw ListFileError(std::string(what) + " " + path.string() + ": " + reason(error));
}

bool endsWithCsv(const fs::path& path) {
    const std::string name = path.filename().string();
    constexpr std::string_view kSuffix = ".csv";
    if (name.size() < kSuffix.size()) {
        return false;
    }
    return std::equal(
        kSuffix.begin(), kSuffix.end(), name.end() - kSuffix.size(),
        [](char wanted, char c) { return wanted == (c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); });
}

// Quotes a CSV value that holds a separator, a quote or a line break, doubling its quotes.
void appendCsvValue(std::string& out, std::string_view value) {
    if (value.find_first_of(",\"\r\n") == std::string_view::npos) {
        out.append(value);
        return;
    }
    out.push_back('"');
    for (const char c : value) {
        if (c == '"') {
            out.push_back('"');
        }
        out.push_back(c);
    }
    out.push_back('"');
}

// A new file beside the target that is removed again unless it is renamed over the target.
class TemporaryFile {
  public:
    TemporaryFile(const fs::path& target, mode_t mode) : target_(target) {
        std::random_device seed;
        std::mt19937_64 random(seed());
        const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
        for (int attempt = 0; attempt < kTemporaryNameTries; ++attempt) {
            std::string name = ".";
            name.append(target.filename().string()).append(".");
            name.append(std::to_string(random() % kTemporaryNumbers)).append(".tmp");
            path_ = folder / name;
            fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
            if (fd_ >= 0 || errno != EEXIST) {
                break;
            }
        }
        if (fd_ < 0) {
            fail("Cannot save", target_, errno);
        }
    }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
        if (!renamed_) {
            ::unlink(path_.c_str());
        }
    }

    void write(std::string_view bytes) {
        while (!bytes.empty()) {
            const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
            if (written < 0 && errno == EINTR) {
                continue;
            }
            if (written <= 0) {
                fail("Cannot save", target_, written < 0 ? errno : EIO);
            }
            bytes.remove_prefix(static_cast<std::size_t>(written));
        }
    }

    // Flushes the file to the disk and puts it in place of the target.
    void commit() {
        if (::fsync(fd_) != 0) {
            fail("Cannot save", target_, errno);
        }
        const int fd = fd_;
        fd_ = -1;
        if (::close(fd) != 0) {
            fail("Cannot save", target_, errno);
        }
        if (::rename(path_.c_str(), target_.c_str()) != 0) {
            fail("Cannot save", target_, errno);
        }
        renamed_ = true;
    }

  private:
    fs::path target_;
    fs::path path_;
    int fd_ = -1;
    bool renamed_ = false;
};

// Makes a rename in the folder of `target` last through a crash. A file system that cannot
// flush a folder (EINVAL) keeps its renames by other means.
void syncFolderOf(const fs::path& target) {
    const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        fail("Cannot save", target, errno);
    }
    const int error = ::fsync(fd) != 0 && errno != EINVAL ? errno : 0;
    ::close(fd);
    if (error != 0) {
        fail("Cannot save", target, error);
    }
}

// Creates `folder` and the folders above it that are missing, open to the user alone.
void createPrivateFolders(const fs::path& folder) {
    fs::path built;
    for (const fs::path& part : folder) {
        built /= part;
        if (::mkdir(built.c_str(), kOwnerOnlyFolder) == 0) {
            continue;
        }
        // An existing folder may answer EACCES rather than EEXIST where it cannot be written.
        const int error = errno;
        struct stat status {};
        if (::stat(built.c_str(), &status) != 0) {
            fail("Cannot create the folder", built, error);
        }
        if (!S_ISDIR(status.st_mode)) {
            fail("Cannot create the folder", built, ENOTDIR);
        }
    }
}

fs::path absoluteVariable(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0' || *value != '/') {
        return {};
    }
    return value;
}

fs::path homeFolder() {
    fs::path home = absoluteVariable("HOME");
    if (!home.empty()) {
        return home;
    }
    if (const passwd* entry = ::getpwuid(::getuid());
        entry != nullptr && entry->pw_dir != nullptr && entry->pw_dir[0] == '/') {
        return entry->pw_dir;
    }
    throw ListFileError("Cannot find the folder for the last list: HOME is not set");
}

std::string_view trimmed(std::string_view line) {
    constexpr std::string_view kBlanks = " \t\r";
    const std::size_t first = line.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) {
        return {};
    }
    return line.substr(first, line.find_last_not_of(kBlanks) - first + 1);
}

}  // namespace

void saveList(const AddressSource& addresses, const fs::path& path, ListAccess access) {
    const bool csv = endsWithCsv(path);
    // RFC 4180 ends CSV records with CR LF; the text form is one address a line, LF.
    const std::string_view lineEnd = csv ? "\r\n" : "\n";
    TemporaryFile file(path, access == ListAccess::OwnerOnly ? kOwnerOnlyFile : kUserDefaultFile);
    std::string chunk;
    chunk.reserve(kWriteChunk);
    if (csv) {
        chunk.append("email").append(lineEnd);
    }
    addresses([&](std::string_view address) {
        if (csv) {
            appendCsvValue(chunk, address);
        } else {
            chunk.append(address);
        }
        chunk.append(lineEnd);
        if (chunk.size() >= kWriteChunk) {
            file.write(chunk);
            chunk.clear();
        }
    });
    file.write(chunk);
    file.commit();
    syncFolderOf(path);
}

fs::path lastListPath() {
    fs::path state = absoluteVariable("XDG_STATE_HOME");
    if (state.empty()) {
        state = homeFolder() / ".local" / "state";
    }
    return state / "tavro" / "last-list.txt";
}

void saveLastList(const AddressSource& addresses) {
    const fs::path path = lastListPath();
    createPrivateFolders(path.parent_path());
    saveList(addresses, path, ListAccess::OwnerOnly);
}

std::optional<std::vector<std::string>> readList(const fs::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) {
            return std::nullopt;
        }
        fail("Cannot read", path, errno);
    }
    std::string content;
    std::string chunk(kWriteChunk, '\0');
    for (;;) {
        const ssize_t got = ::read(fd, chunk.data(), chunk.size());
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            const int error = errno;
            ::close(fd);
            fail("Cannot read", path, error);
        }
        if (got == 0) {
            break;
        }
        content.append(chunk.data(), static_cast<std::size_t>(got));
    }
    ::close(fd);

    std::vector<std::string> addresses;
    std::string_view rest = content;
    while (!rest.empty()) {
        const std::size_t end = std::min(rest.find('\n'), rest.size());
        const std::string_view address = trimmed(rest.substr(0, end));
        if (!address.empty()) {
            addresses.emplace_back(address);
        }
        rest.remove_prefix(std::min(end + 1, rest.size()));
    }
    return addresses;
}

}  // namespace tavro
