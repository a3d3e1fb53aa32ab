// A program linked with the pack's static libraries loads a form through the static plugin, and
// the widgets it gets are of the program's own classes. Linking the plugin's target imports
// it, without Q_IMPORT_PLUGIN.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QUiLoader>
#include <memory>

#include "qtz/widgets/ColSelWidget.h"
#include "qtz/widgets/NumLabWidget.h"
#include "qtz/widgets/Plot3DWidget.h"

namespace {

TEST(StaticDesignerPluginTest, AFormsWidgetsAreTheProgramsOwnClasses) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    int Argc = 1;
    char Name[] = "designer_static_tests";
    char* Argv[] = {Name, nullptr};
    QApplication Application(Argc, Argv);
    QUiLoader Loader;
    // Only the plugin linked in, none from a folder.
    Loader.clearPluginPaths();
    EXPECT_TRUE(Loader.availableWidgets().contains("qtz::TPlot3DWidget"));

    QFile Form(QTZ_TEST_FORM);
    ASSERT_TRUE(Form.open(QFile::ReadOnly));
    const std::unique_ptr<QWidget> Window(Loader.load(&Form));
    ASSERT_NE(Window, nullptr) << Loader.errorString().toStdString();
    auto* Plot = qobject_cast<qtz::TPlot3DWidget*>(Window->findChild<QWidget*>("plot"));
    auto* Label = qobject_cast<qtz::TNumLabWidget*>(Window->findChild<QWidget*>("label"));
    auto* Selector = qobject_cast<qtz::TColSelWidget*>(Window->findChild<QWidget*>("selector"));
    ASSERT_NE(Plot, nullptr);
    ASSERT_NE(Label, nullptr);
    ASSERT_NE(Selector, nullptr);
    // The form's settings reached the components the program sees.
    EXPECT_EQ(Plot->Plot()->ViewAngleZ(), 30);
    EXPECT_EQ(Label->Label()->Value(), 3.25);
    EXPECT_EQ(Selector->Selector()->SelColor(), qtz::TColor(0x00FFFF));
}

}  // namespace
