// Asks where to export the plot and at which size: PNG, JPEG, SVG or PDF by the extension. Its
// numbers are written with a point, as the plot's axes write them, in every locale.
#pragma once

#include <QDialog>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QSpinBox>

namespace qtz::view {

class TExportDialog : public QDialog {
    Q_OBJECT
public:
    // Proposes FileName and a picture of Size.
    TExportDialog(const QString& FileName, QSize Size, QWidget* Parent = nullptr);

    QString fileName() const { return FFileName->text(); }
    int pictureWidth() const { return FWidth->value(); }
    int pictureHeight() const { return FHeight->value(); }
    double scale() const { return FScale->value(); }

    // The file dialog's filters of the formats the plot writes.
    static QString filters();

signals:
    // OK was pressed: the picture is to be written, and the dialog closed with accept() once it
    // is, so that a failure leaves the user's values to mend.
    void exportRequested();

private slots:
    void browse();

private:
    QLineEdit* FFileName;
    QSpinBox* FWidth;
    QSpinBox* FHeight;
    QDoubleSpinBox* FScale;
};

}  // namespace qtz::view
