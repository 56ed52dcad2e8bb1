#include "shell/harvest_queue.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>
#include <utility>

namespace tavro {
namespace {

constexpr qint64 kReadChunk = qint64{4} << 20;
constexpr int kProgressEveryMs = 100;

struct FileText {
    QByteArray text;
    QString error;  // empty when the whole file was read
};

QString reasonOf(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

// Reads the regular file at `path` whole, counting the bytes read into `done`. Anything else (a
// pipe, a device) could keep the reader waiting or reading forever, and is refused.
FileText readWholeFile(const QString& path, std::atomic<qint64>& done, std::atomic<qint64>& size,
                       const std::stop_token& stop) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        return {{}, reasonOf(errno)};
    }
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        const int error = errno;
        const bool folder = S_ISDIR(status.st_mode);
        const bool special = !folder && status.st_mode != 0;
        ::close(fd);
        return {{},
                folder    ? reasonOf(EISDIR)
                : special ? QStringLiteral("not a regular file")
                          : reasonOf(error)};
    }
    size = status.st_size;
    FileText result;
    try {
        // Room for one chunk beyond the size, so that reading up to the end copies nothing.
        result.text.reserve(static_cast<qsizetype>(status.st_size + kReadChunk));
        for (;;) {
            if (stop.stop_requested()) {
                break;
            }
            const qsizetype end = result.text.size();
            result.text.resize(end + kReadChunk);
            const ssize_t got = ::read(fd, result.text.data() + end, kReadChunk);
            if (got < 0 && errno == EINTR) {
                result.text.resize(end);
                continue;
            }
            result.text.resize(end + std::max<ssize_t>(got, 0));
            if (got < 0) {
                result.error = reasonOf(errno);
                break;
            }
            if (got == 0) {
                break;
            }
            done += got;
        }
    } catch (const std::bad_alloc&) {
        result = {{}, QStringLiteral("too large to read into memory")};
    }
    ::close(fd);
    if (!result.error.isEmpty()) {
        result.text.clear();
    }
    return result;
}

}  // namespace

HarvestQueue::HarvestQueue(QObject* parent) : QObject(parent) {
    connect(&progressTimer_, &QTimer::timeout, this, &HarvestQueue::showReadProgress);
}

HarvestQueue::~HarvestQueue() {
    stop();
}

void HarvestQueue::addFiles(const QStringList& paths) {
    for (const QString& path : paths) {
        waiting_.push_back({QFileInfo(path).fileName(), path, {}});
    }
    startNext();
}

void HarvestQueue::addText(const QByteArray& utf8, const QString& name) {
    waiting_.push_back({name, {}, utf8});
    startNext();
}

void HarvestQueue::passDone() {
    working_ = false;
    startNext();
}

void HarvestQueue::stop() {
    waiting_.clear();
    progressTimer_.stop();
    if (reader_.joinable()) {
        reader_.request_stop();
        reader_.join();
    }
}

void HarvestQueue::startNext() {
    if (working_) {
        return;
    }
    if (waiting_.empty()) {
        emit finished();
        return;
    }
    working_ = true;
    Waiting next = std::move(waiting_.front());
    waiting_.pop_front();
    if (next.path.isEmpty()) {
        emit textReady(next.name, next.text);
        return;
    }
    readingName_ = next.name;
    readFile(next.path);
}

void HarvestQueue::readFile(const QString& path) {
    if (reader_.joinable()) {
        reader_.join();  // the previous file's reader, long done
    }
    readBytes_ = 0;
    fileBytes_ = 0;
    showReadProgress();
    progressTimer_.start(kProgressEveryMs);
    reader_ = std::jthread([this, path](const std::stop_token& stop) {
        FileText file = readWholeFile(path, readBytes_, fileBytes_, stop);
        if (stop.stop_requested()) {
            return;
        }
        QMetaObject::invokeMethod(
            this, [this, path, file = std::move(file)] { fileRead(path, file.text, file.error); },
            Qt::QueuedConnection);
    });
}

void HarvestQueue::fileRead(const QString& path, const QByteArray& text, const QString& error) {
    progressTimer_.stop();
    reader_.join();
    if (!error.isEmpty()) {
        emit unreadable(path, error);
        working_ = false;
        startNext();
        return;
    }
    emit textReady(readingName_, text);
}

void HarvestQueue::showReadProgress() {
    const qint64 size = fileBytes_;
    const qint64 percent = size > 0 ? std::min<qint64>(100, readBytes_ * 100 / size) : 0;
    emit reading(readingName_, static_cast<int>(percent));
}

}  // namespace tavro
