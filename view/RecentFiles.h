// The files opened last, newest first, as File > Open Recent lists them.
#pragma once

#include <QObject>
#include <QSettings>
#include <QStringList>

namespace qtz::view {

class TRecentFiles : public QObject {
    Q_OBJECT
public:
    static constexpr int MaxCount = 10;

    explicit TRecentFiles(QObject* Parent = nullptr) : QObject(Parent) {}

    const QStringList& files() const { return FFiles; }
    // Puts Path first, once, and drops the oldest beyond MaxCount.
    void add(const QString& Path);
    void remove(const QString& Path);

    void load(const QSettings& Settings);
    void save(QSettings& Settings) const;

signals:
    void changed();

private:
    void assign(QStringList Files);

    QStringList FFiles;
};

}  // namespace qtz::view
