/*
 * Reads a whole skin file into memory, refuses anything but a regular file and turns every failure
 * into a SkinError with a readable reason. OpenFile owns the descriptor and closes it on every
 * exit, whether by return or by throw. The open does not block, so a FIFO cannot hang it. fstat on
 * that same descriptor then checks the file's type before any read takes place.
 */
#include "controls/skin/skin_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>

#include "controls/skin/local_path.h"
#include "controls/skin/skin_picture.h"

namespace tavro {

namespace {

constexpr std::size_t kReadChunk = std::size_t{64} * 1024;

class OpenFile {
  public:
    explicit OpenFile(const QString& path)
        : descriptor_(
              ::open(localPathToBytes(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)) {}
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    ~OpenFile() {
        if (descriptor_ >= 0) {
            ::close(descriptor_);
        }
    }
    [[nodiscard]] int descriptor() const { return descriptor_; }

  private:
    int descriptor_;
};

// ENOENT gets a fixed wording; any other error uses the C library's message, decoded from the
// local encoding.
QString systemReason(int error) {
    return error == ENOENT ? QStringLiteral("file not found")
                           : QString::fromLocal8Bit(std::strerror(error));
}

}  // namespace

QByteArray readSkinFile(const QString& path) {
    const OpenFile file(path);
    if (file.descriptor() < 0) {
        throw SkinError(path, systemReason(errno));
    }
    struct stat status {};
    if (::fstat(file.descriptor(), &status) != 0) {
        throw SkinError(path, systemReason(errno));
    }
    if (S_ISDIR(status.st_mode)) {
        throw SkinError(path, QStringLiteral("is a directory"));
    }
    if (!S_ISREG(status.st_mode)) {
        throw SkinError(path, QStringLiteral("is not a regular file"));
    }
    QByteArray contents;
    std::array<char, kReadChunk> chunk{};
    for (;;) {
        const ssize_t got = ::read(file.descriptor(), chunk.data(), chunk.size());
        if (got > 0) {
            contents.append(chunk.data(), got);
        } else if (got == 0) {
            return contents;
        } else if (errno != EINTR) {
            throw SkinError(path, systemReason(errno));
        }
    }
}

}  // namespace tavro
