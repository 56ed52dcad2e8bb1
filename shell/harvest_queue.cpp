#include "shell/harvest_queue.h"

#include <sys/stat.h>

#include <QFile>
#include <QFileInfo>
#include <new>
#include <system_error>
#include <utility>

#include "shell/trace.h"

namespace tavro {
namespace {

// Reads the file at `path` as the batch extractor reads its inputs: a large one is mapped, not
// copied. Only regular files (and the sizeless ones of /proc and /sys) are taken: a pipe or a
// device could keep the reader waiting or reading for ever.
std::unique_ptr<cli::InputText> readWholeFile(const QString& path, QString& error) {
    const QByteArray name = QFile::encodeName(path);
    struct stat status {};
    if (::stat(name.constData(), &status) == 0 && !S_ISREG(status.st_mode) &&
        !S_ISDIR(status.st_mode)) {
        error = QStringLiteral("not a regular file");
        return nullptr;
    }
    try {
        auto input = std::make_unique<cli::InputText>(cli::InputText::read(name.toStdString()));
        if (input->cutShort()) {
            error = QStringLiteral("the file was cut short while it was read");
            return nullptr;
        }
        return input;
    } catch (const std::system_error& failure) {
        error = QString::fromStdString(failure.code().message());
    } catch (const std::bad_alloc&) {
        error = QStringLiteral("out of memory");
    }
    return nullptr;
}

}  // namespace

HarvestQueue::HarvestQueue(QObject* parent) : QObject(parent) {}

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
    current_.reset();
    startNext();
}

void HarvestQueue::stop() {
    waiting_.clear();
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
    emit reading(readingName_);
    reader_ = std::jthread([this, path](const std::stop_token& stop) {
        QString error;
        std::shared_ptr<cli::InputText> input = readWholeFile(path, error);
        if (stop.stop_requested()) {
            return;
        }
        QMetaObject::invokeMethod(
            this, [this, path, input, error] { fileRead(path, input, error); },
            Qt::QueuedConnection);
    });
}

void HarvestQueue::fileRead(const QString& path, const std::shared_ptr<cli::InputText>& input,
                            const QString& error) {
    reader_.join();
    if (input == nullptr) {
        emit unreadable(path, error);
        working_ = false;
        startNext();
        return;
    }
    current_ = input;
    const std::string_view text = input->text();
    trace("read", QStringLiteral("%1 bytes at=%2").arg(text.size()).arg(traceClock()));
    // The text is not copied: it stays mapped until its pass is over.
    emit textReady(readingName_,
                   QByteArray::fromRawData(text.data(), static_cast<qsizetype>(text.size())));
}

}  // namespace tavro
