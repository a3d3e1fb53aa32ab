/*
 * Runs one read at a time on a pool thread and tells its outcome by signal. load() hands reader,
 * path and options to Read(), which turns a grid, a message or a cancellation into a TLoadResult.
 * The future watcher then calls finish() on the loader's thread, which emits the matching signal.
 */
#include "view/GridLoader.h"

#include <QMetaObject>
#include <QtConcurrent>
#include <new>

namespace qtz::view {

namespace {

TLoadResult Read(const TGridLoader::TReader& Reader, const QString& Path,
                 TGridTextOptions Options) {
    TLoadResult Result{Path, nullptr, {}, false};
    try {
        Result.Grid = std::make_shared<const TGridData>(Reader(Path.toStdString(), Options));
    } catch (const EGridReadCancelled&) {
        Result.Cancelled = true;
    } catch (const qtz::Exception& E) {
        Result.Error = QString::fromStdString(E.what());
    } catch (const std::bad_alloc&) {
        Result.Error = QStringLiteral("Not enough memory for %1").arg(Path);
    }
    return Result;
}

}  // namespace

TGridLoader::TGridLoader(QObject* Parent) : QObject(Parent) {
    connect(&FWatcher, &QFutureWatcher<TLoadResult>::finished, this, &TGridLoader::finish);
}

TGridLoader::~TGridLoader() {
    // The worker's callbacks hold this, so the read has to end before the loader goes; asking it
    // to stop first shortens the wait.
    cancel();
    FWatcher.waitForFinished();
}

void TGridLoader::setReadOptions(const TGridTextOptions& Text, std::uint64_t MaxInput) {
    FText = Text;
    FMaxInput = MaxInput;
}

bool TGridLoader::load(const QString& Path) {
    if (busy()) return false;
    // A stop once requested cannot be taken back, so a used source would cancel the new read too.
    FStop = std::stop_source();
    TGridTextOptions Options = FText;
    Options.Stop = FStop.get_token();
    Options.OnNote = [this](const std::string& Note) {
        QMetaObject::invokeMethod(this, "noted", Qt::QueuedConnection,
                                  Q_ARG(QString, QString::fromStdString(Note)));
    };
    // Reported from the worker; queued to the loader's thread.
    Options.OnProgress = [this](double Fraction) {
        // The fraction is cut, not rounded: 0.426 is reported as 42.
        QMetaObject::invokeMethod(this, "progressed", Qt::QueuedConnection,
                                  Q_ARG(int, static_cast<int>(Fraction * 100)));
    };
    // Copied, so that setReader() during the read does not touch it.
    TReader Reader = FReader;
    if (!Reader)
        Reader = [MaxInput = FMaxInput](const std::string& File, const TGridTextOptions& Text) {
            return ReadPlotGrid(File, Text, MaxInput);
        };
    FWatcher.setFuture(QtConcurrent::run(&Read, std::move(Reader), Path, Options));
    return true;
}

void TGridLoader::cancel() {
    FStop.request_stop();
}

void TGridLoader::finish() {
    const TLoadResult Result = FWatcher.result();
    // Tested before the grid, since a cancelled read has none and would otherwise be told as a
    // failure.
    if (Result.Cancelled)
        emit cancelled(Result.Path);
    else if (Result.Grid)
        emit loaded(Result.Path, Result.Grid);
    else
        emit failed(Result.Path, Result.Error);
}

}  // namespace qtz::view
