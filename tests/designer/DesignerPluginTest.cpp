// The widgets as Designer and QUiLoader know them, through the plugin alone.
#include <gtest/gtest.h>

#include <QApplication>
#include <QColor>
#include <QComboBox>
#include <QDesignerCustomWidgetCollectionInterface>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMetaEnum>
#include <QPluginLoader>
#include <QUiLoader>
#include <QWidget>
#include <memory>

namespace {

// One QApplication serves the whole suite, since Qt allows a single instance at a time, while
// GoogleTest builds a new fixture, and with it a new Loader, for each test. Widgets are reached by
// name through that loader, so no widget header is needed here.
class TDesignerPluginTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Must come before the QApplication, whose constructor picks the platform plugin;
        // offscreen needs no display.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        Application = new QApplication(Argc, Argv);
    }
    static void TearDownTestSuite() {
        delete Application;
        Application = nullptr;
    }
    TDesignerPluginTest() {
        // Drops the default search paths first, so a plugin installed elsewhere cannot stand in
        // for the one in the given directory.
        Loader.clearPluginPaths();
        Loader.addPluginPath(QTZ_DESIGNER_PLUGIN_DIR);
    }

    // The form of the three widgets, loaded as a program loads it.
    std::unique_ptr<QWidget> LoadForm() {
        QFile Form(QTZ_TEST_FORM);
        // A form file that cannot be opened and a form that fails to load both give null, so the
        // caller must check the result.
        if (!Form.open(QFile::ReadOnly)) return nullptr;
        return std::unique_ptr<QWidget>(Loader.load(&Form));
    }

    // The value of Property read as the key of its enumeration.
    static QString EnumKey(const QObject* Object, const char* Property) {
        // An unknown name gives index -1 and an invalid property, whose enumerator has no key: the
        // result is an empty string, so the comparison in the test fails instead of crashing.
        const QMetaProperty P =
            Object->metaObject()->property(Object->metaObject()->indexOfProperty(Property));
        return P.enumerator().valueToKey(P.read(Object).toInt());
    }

    QUiLoader Loader;
    // QApplication refers to these for as long as it lives, so they are static rather than locals
    // of SetUpTestSuite.
    static inline int Argc = 1;
    static inline char Name[] = "designer_tests";
    static inline char* Argv[] = {Name, nullptr};
    static inline QApplication* Application = nullptr;
};

TEST_F(TDesignerPluginTest, OffersTheWidgets) {
    const QStringList Available = Loader.availableWidgets();
    EXPECT_TRUE(Available.contains("qtz::TPlot3DWidget")) << Available.join(' ').toStdString();
    EXPECT_TRUE(Available.contains("qtz::TNumLabWidget"));
    EXPECT_TRUE(Available.contains("qtz::TColSelWidget"));
}

TEST_F(TDesignerPluginTest, AFormSetsThePropertiesAndTheComponentsRulesHold) {
    const std::unique_ptr<QWidget> Form = LoadForm();
    ASSERT_NE(Form, nullptr) << Loader.errorString().toStdString();
    QObject* Plot = Form->findChild<QWidget*>("plot");
    QObject* Label = Form->findChild<QWidget*>("label");
    QObject* Selector = Form->findChild<QWidget*>("selector");
    ASSERT_NE(Plot, nullptr);
    ASSERT_NE(Label, nullptr);
    ASSERT_NE(Selector, nullptr);
    // QUiLoader can fall back to the base class a form names when it cannot make the custom one,
    // so finding a widget by its object name is not proof enough.
    EXPECT_STREQ(Plot->metaObject()->className(), "qtz::TPlot3DWidget");
    EXPECT_STREQ(Label->metaObject()->className(), "qtz::TNumLabWidget");
    EXPECT_STREQ(Selector->metaObject()->className(), "qtz::TColSelWidget");

    EXPECT_EQ(Plot->property("viewAngleZ").toDouble(), 30);
    EXPECT_EQ(Plot->property("magnification").toDouble(), 1.5);
    EXPECT_EQ(EnumKey(Plot, "mouseAction"), "maPan");
    EXPECT_EQ(EnumKey(Plot, "frameStyle"), "fsRaised");
    EXPECT_EQ(Plot->property("colorBakGnd").value<QColor>(), QColor(16, 32, 48));
    EXPECT_FALSE(Plot->property("meshVisible").toBool());
    // Out of range: clamped by the plot's own rules.
    EXPECT_EQ(Plot->property("minTickX").toInt(), 20);
    EXPECT_LT(Plot->property("viewAngleX").toDouble(), 1000);

    EXPECT_EQ(Label->property("value").toDouble(), 3.25);
    EXPECT_EQ(Label->property("leftText").toString(), "Speed");
    EXPECT_EQ(EnumKey(Label, "displayType"), "dtFixP");
    EXPECT_GE(Label->property("precision").toInt(), 0);
    EXPECT_EQ(Label->property("colorLabText").value<QColor>(), QColor(255, 128, 0));

    EXPECT_EQ(Selector->property("selColor").value<QColor>(), QColor(255, 255, 0));
    EXPECT_EQ(Selector->property("colorBarWidth").toInt(), 24);
    EXPECT_EQ(Selector->property("dropDownCount").toInt(), 12);
    EXPECT_EQ(Selector->property("backgroundColor").value<QColor>(), QColor(240, 240, 200));
    // Out of range: ignored by the selector's own rules, so its 20 entries stay offered.
    EXPECT_EQ(Selector->property("numColors").toInt(), 20);
    const auto* Box = Selector->findChild<QComboBox*>();
    ASSERT_NE(Box, nullptr);
    EXPECT_EQ(Box->count(), 20);
    // Rows count from 0, so 11 is the twelfth entry, the yellow read from selColor above.
    EXPECT_EQ(Box->currentIndex(), 11);
}

TEST_F(TDesignerPluginTest, DesignerShowsTheWidgetsInTheirGroupWithIcons) {
    const QStringList Plugins = QDir(QTZ_DESIGNER_PLUGIN_DIR).entryList({"*.so"});
    // Guards Plugins[0] below; a second library would also leave open which one is tested.
    ASSERT_EQ(Plugins.size(), 1);
    QPluginLoader Plugin(QDir(QTZ_DESIGNER_PLUGIN_DIR).filePath(Plugins[0]));
    // A plugin that fails to load gives a null instance, and the cast passes null on, so the
    // assertion can report the loader's error.
    auto* Collection = qobject_cast<QDesignerCustomWidgetCollectionInterface*>(Plugin.instance());
    ASSERT_NE(Collection, nullptr) << Plugin.errorString().toStdString();
    QStringList Names;
    for (QDesignerCustomWidgetInterface* Widget : Collection->customWidgets()) {
        SCOPED_TRACE(Widget->name().toStdString());
        Names << Widget->name();
        EXPECT_EQ(Widget->group(), "Plot3D");
        EXPECT_FALSE(Widget->icon().isNull());
        EXPECT_TRUE(Widget->domXml().contains("class=\"" + Widget->name() + "\""));
        EXPECT_TRUE(Widget->includeFile().startsWith("qtz/widgets/"));
    }
    // Compares order as well as content, so a duplicate or a swapped pair fails too.
    EXPECT_EQ(Names,
              (QStringList{"qtz::TPlot3DWidget", "qtz::TNumLabWidget", "qtz::TColSelWidget"}));
}

TEST_F(TDesignerPluginTest, APlotOnAFormShowsASurface) {
    const std::unique_ptr<QWidget> Plot(Loader.createWidget("qtz::TPlot3DWidget"));
    ASSERT_NE(Plot, nullptr);
    Plot->resize(400, 300);
    // grab renders the widget without its being shown. The loops use the picture's own size, which
    // exceeds 400 by 300 on a scaled display.
    const QImage Picture = Plot->grab().toImage();
    // The top of the surface in the high colour, yellow; a plot without data has none.
    int High = 0;
    for (int Y = 0; Y < Picture.height(); ++Y)
        for (int X = 0; X < Picture.width(); ++X) {
            const QColor C = Picture.pixelColor(X, Y);
            // Bounds rather than one exact colour leave room for shading: (255, 255, 0) counts,
            // white fails on blue and pure red on green.
            if (C.red() > 200 && C.green() > 200 && C.blue() < 80) ++High;
        }
    EXPECT_GT(High, 20);
}

}  // namespace
