// Follows one file on disk and says when to read it again: once its changes have settled, and
// at least every so often while they go on. It follows the path, not the file: deleted,
// renamed over or replaced by a folder for a while, the file is followed again as soon as the
// path names a file once more.
#pragma once

#include <QDateTime>
#include <QElapsedTimer>
#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <QTimer>
#include <chrono>

namespace qtz::view {

class TFileWatch : public QObject {
    Q_OBJECT
public:
    // A rewrite comes as several changes, usually within a fraction of a second of each other.
    static constexpr std::chrono::milliseconds DefaultSettle{200};
    // A file that never rests is still read this often.
    static constexpr std::chrono::milliseconds DefaultLongest{1000};

    explicit TFileWatch(QObject* Parent = nullptr);

    // Follows Path from now on; an empty path follows nothing.
    void follow(const QString& Path);
    const QString& path() const { return FPath; }
    // How long the file must rest before due(), and how long after the first change not yet
    // read due() comes at the latest.
    void setTimes(std::chrono::milliseconds Settle, std::chrono::milliseconds Longest);
    std::chrono::milliseconds settleTime() const;

    // A read of the file starts: the changes until now are in it, later ones call for another.
    void reading();
    // Whether the file has rested for the settle time.
    bool settled() const;
    // Calls for a read once the file has rested, changes or not.
    void readOnceSettled();

signals:
    // The file changed and is to be read again.
    void due();

private slots:
    void fileChanged();
    void folderChanged();

private:
    // Watches the file itself, afresh, where the path names one now.
    void arm();
    void noteChange();
    void fire();
    // What tells one file at the path from another, or a rewrite from none.
    struct TStamp {
        bool IsFile = false;
        qint64 Size = -1;
        QDateTime Modified, MetadataChanged;
        friend bool operator==(const TStamp&, const TStamp&) = default;
    };
    TStamp stamp() const;

    QString FPath;
    QFileSystemWatcher FWatcher;
    QTimer FSettle;
    QTimer FLongest;
    QElapsedTimer FSinceChange;
    TStamp FSeen;
};

}  // namespace qtz::view
