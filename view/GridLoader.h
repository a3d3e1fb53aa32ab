// Reads data files off the GUI thread, one at a time, and can be asked to stop.
#pragma once

#include <QFutureWatcher>
#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <stop_token>

#include "qtz/io/QTZ_GridFile.h"
#include "qtz/programs/QTZ_PlotOptions.h"

namespace qtz::view {

// What a read gave: the grid, or the reader's message, or that it was cancelled.
struct TLoadResult {
    QString Path;
    std::shared_ptr<const TGridData> Grid;
    QString Error;
    bool Cancelled = false;
};

class TGridLoader : public QObject {
    Q_OBJECT
public:
    // How a file is read; as the programs read one unless a test slows it down.
    using TReader = std::function<TGridData(const std::string&, const TGridTextOptions&)>;

    explicit TGridLoader(QObject* Parent = nullptr);
    ~TGridLoader() override;

    void setReader(TReader Reader) { FReader = std::move(Reader); }
    // The reading options of the command line, for the reads started from now on; their
    // progress, stop and notes are the loader's.
    void setReadOptions(const TGridTextOptions& Text, std::uint64_t MaxInput);
    bool busy() const { return FWatcher.isRunning(); }

    // Starts reading Path on a worker thread; false, and nothing started, while a read runs.
    bool load(const QString& Path);
    // Asks the running read to stop; it then reports cancelled().
    void cancel();

signals:
    void progressed(int Percent);
    // A note of the reader on how the file is read, before loaded().
    void noted(const QString& Note);
    void loaded(const QString& Path, std::shared_ptr<const qtz::TGridData> Grid);
    void failed(const QString& Path, const QString& Message);
    void cancelled(const QString& Path);

private slots:
    void finish();

private:
    // Empty: as the programs read, with FMaxInput.
    TReader FReader;
    TGridTextOptions FText;
    std::uint64_t FMaxInput = DefaultGridMaxInput();
    std::stop_source FStop;
    QFutureWatcher<TLoadResult> FWatcher;
};

}  // namespace qtz::view
