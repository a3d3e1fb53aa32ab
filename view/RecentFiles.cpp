/*
 * Keeps a list of paths, newest first, and stores it in the settings. Changes go through assign,
 * which signals only when the list really differs.
 */
#include "view/RecentFiles.h"

namespace qtz::view {

namespace {
const char* const Key = "recentFiles";
}

void TRecentFiles::add(const QString& Path) {
    QStringList Files = FFiles;
    Files.removeAll(Path);
    Files.prepend(Path);
    assign(Files);
}

void TRecentFiles::remove(const QString& Path) {
    QStringList Files = FFiles;
    Files.removeAll(Path);
    assign(Files);
}

void TRecentFiles::load(const QSettings& Settings) {
    assign(Settings.value(Key).toStringList());
}

void TRecentFiles::save(QSettings& Settings) const {
    Settings.setValue(Key, FFiles);
}

void TRecentFiles::assign(QStringList Files) {
    // The first of equal paths is kept and the cut below takes from the end, so the newest entries
    // survive.
    Files.removeDuplicates();
    while (Files.size() > MaxCount) Files.removeLast();
    if (Files == FFiles) return;
    FFiles = Files;
    emit changed();
}

}  // namespace qtz::view
