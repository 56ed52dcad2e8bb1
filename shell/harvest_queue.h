#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
#include <deque>
#include <memory>
#include <thread>

#include "cli/input_text.h"

namespace tavro {

// The files and dropped texts waiting to be harvested, each its own pass, in the order given.
// A file is read whole on a thread of its own, as the batch extractor reads it, so that a large
// one keeps the window answering; the next one is read once the window tells that the pass over
// the previous one is over.
class HarvestQueue : public QObject {
    Q_OBJECT

  public:
    explicit HarvestQueue(QObject* parent = nullptr);
    ~HarvestQueue() override;
    HarvestQueue(const HarvestQueue&) = delete;
    HarvestQueue& operator=(const HarvestQueue&) = delete;

    void addFiles(const QStringList& paths);
    void addText(const QByteArray& utf8, const QString& name);
    // The pass over the text last handed out has ended: the next waiting one is read.
    void passDone();
    // A file being read is given up (the program is closing).
    void stop();

  signals:
    // A file is being read.
    void reading(const QString& name);
    // Harvest `utf8` in one pass, then call passDone.
    void textReady(const QString& name, const QByteArray& utf8);
    // `path` could not be read; the next one is read all the same.
    void unreadable(const QString& path, const QString& reason);
    // Nothing waits any more.
    void finished();

  private:
    struct Waiting {
        QString name;  // as the status line shows it
        QString path;  // empty for a dropped text
        QByteArray text;
    };

    void startNext();
    void readFile(const QString& path);
    void fileRead(const QString& path, const std::shared_ptr<cli::InputText>& input,
                  const QString& error);

    std::deque<Waiting> waiting_;
    bool working_ = false;  // a file is being read, or its pass runs
    QString readingName_;
    std::shared_ptr<cli::InputText> current_;  // the file whose pass runs, mapped till it ends
    std::jthread reader_;
};

}  // namespace tavro
