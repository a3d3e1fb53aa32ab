/*
 * Lays out a form for the file name, the size in pixels and the scale, and leaves the writing to
 * its listener. OK is forwarded as exportRequested(), which does not close the dialog; Cancel
 * rejects it. The listener reads the fields through the getters, and browse() only fills in the
 * name.
 */
#include "view/ExportDialog.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLocale>
#include <QPushButton>

namespace qtz::view {

namespace {

QSpinBox* SizeBox(int Value) {
    auto* Box = new QSpinBox;
    // The range must come before the value: a new spin box ends at 99, so a width of 800 set first
    // would be cut to 99. A size of 0 becomes 1.
    Box->setRange(1, 16384);
    Box->setValue(Value);
    Box->setSuffix(QObject::tr(" px"));
    return Box;
}

}  // namespace

TExportDialog::TExportDialog(const QString& FileName, QSize Size, QWidget* Parent)
    : QDialog(Parent),
      FFileName(new QLineEdit(FileName)),
      FWidth(SizeBox(Size.width())),
      FHeight(SizeBox(Size.height())),
      FScale(new QDoubleSpinBox) {
    setWindowTitle(tr("Export"));
    setLocale(QLocale::c());
    // Named for whoever drives the dialog without a user.
    FFileName->setObjectName(QStringLiteral("fileName"));
    FWidth->setObjectName(QStringLiteral("width"));
    FHeight->setObjectName(QStringLiteral("height"));
    FScale->setObjectName(QStringLiteral("scale"));
    FScale->setRange(0.25, 8);
    // From 1 the steps down give 0.5, then 0.25, where the range stops them.
    FScale->setSingleStep(0.5);
    FScale->setValue(1);
    auto* Browse = new QPushButton(tr("Browse..."));
    connect(Browse, &QPushButton::clicked, this, &TExportDialog::browse);
    auto* File = new QHBoxLayout;
    File->addWidget(FFileName);
    File->addWidget(Browse);
    auto* Buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    connect(Buttons, &QDialogButtonBox::accepted, this, &TExportDialog::exportRequested);
    connect(Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* Form = new QFormLayout(this);
    Form->addRow(tr("File"), File);
    Form->addRow(tr("Width"), FWidth);
    Form->addRow(tr("Height"), FHeight);
    Form->addRow(tr("Scale"), FScale);
    Form->addRow(Buttons);
}

QString TExportDialog::filters() {
    return tr(
        "PNG picture (*.png);;JPEG picture (*.jpg *.jpeg);;SVG drawing (*.svg);;"
        "PDF document (*.pdf)");
}

void TExportDialog::browse() {
    const QString Chosen =
        QFileDialog::getSaveFileName(this, tr("Export to"), FFileName->text(), filters());
    // A cancelled file dialog gives an empty name, and the one already typed stays.
    if (!Chosen.isEmpty()) FFileName->setText(Chosen);
}

}  // namespace qtz::view
