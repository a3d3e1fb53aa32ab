/*
 * Gathers bursts of file and folder notifications into one due(). Both slots compare or renew the
 * stamp in FSeen, watch the file again and, if the path names a file, call noteChange(), which
 * starts the timers; the first to run out calls fire(). The reader calls reading() as it starts,
 * which drops the call still pending.
 */
#include "view/FileWatch.h"

#include <QFileInfo>

namespace qtz::view {

TFileWatch::TFileWatch(QObject* Parent) : QObject(Parent) {
    FSettle.setSingleShot(true);
    FLongest.setSingleShot(true);
    setTimes(DefaultSettle, DefaultLongest);
    connect(&FWatcher, &QFileSystemWatcher::fileChanged, this, &TFileWatch::fileChanged);
    connect(&FWatcher, &QFileSystemWatcher::directoryChanged, this, &TFileWatch::folderChanged);
    connect(&FSettle, &QTimer::timeout, this, &TFileWatch::fire);
    connect(&FLongest, &QTimer::timeout, this, &TFileWatch::fire);
}

void TFileWatch::follow(const QString& Path) {
    if (!FWatcher.files().isEmpty()) FWatcher.removePaths(FWatcher.files());
    if (!FWatcher.directories().isEmpty()) FWatcher.removePaths(FWatcher.directories());
    FSettle.stop();
    FLongest.stop();
    // With no change noted yet, settled() answers true for the new path.
    FSinceChange.invalidate();
    FPath = Path;
    if (Path.isEmpty()) return;
    // The folder tells of the path coming back, which a watch on the file itself cannot.
    FWatcher.addPath(QFileInfo(Path).absolutePath());
    arm();
    FSeen = stamp();
}

void TFileWatch::setTimes(std::chrono::milliseconds Settle, std::chrono::milliseconds Longest) {
    FSettle.setInterval(Settle);
    FLongest.setInterval(Longest);
}

std::chrono::milliseconds TFileWatch::settleTime() const {
    return FSettle.intervalAsDuration();
}

void TFileWatch::reading() {
    // FSinceChange runs on, so settled() can still answer false while the file is being read.
    FSettle.stop();
    FLongest.stop();
}

bool TFileWatch::settled() const {
    return !FSinceChange.isValid() ||
           std::chrono::milliseconds(FSinceChange.elapsed()) >= settleTime();
}

void TFileWatch::readOnceSettled() {
    FSettle.start();
}

void TFileWatch::fileChanged() {
    const TStamp Now = stamp();
    // A file renamed over or deleted leaves the watch on what is gone.
    arm();
    FSeen = Now;
    if (Now.IsFile) noteChange();
}

void TFileWatch::folderChanged() {
    // Any file of the folder changes it; only another file at the path counts.
    const TStamp Now = stamp();
    if (Now == FSeen) return;
    FSeen = Now;
    arm();
    if (Now.IsFile) noteChange();
}

void TFileWatch::arm() {
    // The watcher ignores a path it already holds, so the old watch goes first.
    if (!FWatcher.files().isEmpty()) FWatcher.removePaths(FWatcher.files());
    if (QFileInfo(FPath).isFile()) FWatcher.addPath(FPath);
}

void TFileWatch::noteChange() {
    FSinceChange.start();
    FSettle.start();
    // Not restarted while it runs: with writes every 100 ms the 200 ms settle timer never ends,
    // yet due() comes 1000 ms after the first.
    if (!FLongest.isActive()) FLongest.start();
}

void TFileWatch::fire() {
    // Stops the other timer too, or one burst would call for two reads.
    FSettle.stop();
    FLongest.stop();
    emit due();
}

TFileWatch::TStamp TFileWatch::stamp() const {
    const QFileInfo Info(FPath);
    if (!Info.isFile()) return {};
    return {true, Info.size(), Info.lastModified(), Info.metadataChangeTime()};
}

}  // namespace qtz::view
