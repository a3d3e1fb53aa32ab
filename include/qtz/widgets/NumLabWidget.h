/// @file
/// TNumLabWidget: the numeric label as an ordinary Qt widget, with its properties in Qt's
/// terms.
#pragma once

#include <QColor>
#include <QString>
#include <memory>
#include <set>
#include <string>

#include "qtz/controls/QTZ_NumLab.h"
#include "qtz/platform/qt/QtControlWidget.h"
#include "qtz/widgets/WidgetEnums.h"

// The enumerators of the widgets' Qt enumerations mirror the pack's constants of the same
// names on purpose, which clang's -Wshadow reports.
#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wshadow"
#endif

namespace qtz {

class TPropertySignals;

/// A TNumLab shown as a Qt widget, filling it: every published property of the label as a
/// Q_PROPERTY whose NOTIFY signal fires once per change, whoever makes it (a setter or the
/// label's own rules).
///
/// Colours the application has not set follow the widget's palette: the label's background
/// and text are the palette's Button and ButtonText, the zones beside it its Window and
/// WindowText. A colour set through the widget always wins.
///
/// The label only shows a value, so it takes no focus: Tab passes it by. Screen readers read it
/// as static text named by its LeftText (or the widget's accessibleName) with the text it
/// shows as its value.
///
/// A slot connected to any of its signals may delete the widget, with a plain delete as well
/// as with deleteLater(): once the widget is gone, nothing of it or of its label is touched.
class TNumLabWidget : public TQtControlWidget {
    Q_OBJECT
    /// The label's LeftSpace: read with leftSpace(), written with setLeftSpace().
    Q_PROPERTY(int leftSpace READ leftSpace WRITE setLeftSpace NOTIFY leftSpaceChanged)
    /// The label's LabelWidth: read with labelWidth(), written with setLabelWidth().
    Q_PROPERTY(int labelWidth READ labelWidth WRITE setLabelWidth NOTIFY labelWidthChanged)
    /// The label's LeftText: read with leftText(), written with setLeftText().
    Q_PROPERTY(QString leftText READ leftText WRITE setLeftText NOTIFY leftTextChanged)
    /// The label's RightText: read with rightText(), written with setRightText().
    Q_PROPERTY(QString rightText READ rightText WRITE setRightText NOTIFY rightTextChanged)
    /// The label's LeftTextAlignment: read with leftTextAlignment(), written with
    /// setLeftTextAlignment().
    Q_PROPERTY(TextAlignment leftTextAlignment READ leftTextAlignment WRITE setLeftTextAlignment
                   NOTIFY leftTextAlignmentChanged)
    /// The label's RightTextAlignment: read with rightTextAlignment(), written with
    /// setRightTextAlignment().
    Q_PROPERTY(TextAlignment rightTextAlignment READ rightTextAlignment WRITE setRightTextAlignment
                   NOTIFY rightTextAlignmentChanged)
    /// The label's Alignment: read with alignment(), written with setAlignment().
    Q_PROPERTY(TextAlignment alignment READ alignment WRITE setAlignment NOTIFY alignmentChanged)
    /// The label's Value: read with value(), written with setValue().
    Q_PROPERTY(double value READ value WRITE setValue NOTIFY valueChanged)
    /// The label's DisplayType: read with displayType(), written with setDisplayType().
    Q_PROPERTY(Display displayType READ displayType WRITE setDisplayType NOTIFY displayTypeChanged)
    /// The label's Precision: read with precision(), written with setPrecision().
    Q_PROPERTY(int precision READ precision WRITE setPrecision NOTIFY precisionChanged)
    /// The label's Comma: read with comma(), written with setComma().
    Q_PROPERTY(bool comma READ comma WRITE setComma NOTIFY commaChanged)
    /// The label's ForcePlusSign: read with forcePlusSign(), written with setForcePlusSign().
    Q_PROPERTY(
        bool forcePlusSign READ forcePlusSign WRITE setForcePlusSign NOTIFY forcePlusSignChanged)
    /// The label's DTFormat: read with dtFormat(), written with setDTFormat().
    Q_PROPERTY(QString dtFormat READ dtFormat WRITE setDTFormat NOTIFY dtFormatChanged)
    /// The label's StateText: read with stateText(), written with setStateText().
    Q_PROPERTY(QString stateText READ stateText WRITE setStateText NOTIFY stateTextChanged)
    /// The label's OverflowIndicator: read with overflowIndicator(), written with
    /// setOverflowIndicator().
    Q_PROPERTY(QString overflowIndicator READ overflowIndicator WRITE setOverflowIndicator NOTIFY
                   overflowIndicatorChanged)
    /// The label's Empty: read with empty(), written with setEmpty().
    Q_PROPERTY(bool empty READ empty WRITE setEmpty NOTIFY emptyChanged)
    /// The label's FrameStyle: read with frameStyle(), written with setFrameStyle().
    Q_PROPERTY(qtz::TWidgetEnums::Frame frameStyle READ frameStyle WRITE setFrameStyle NOTIFY
                   frameStyleChanged)
    /// The label's ColorScheme: read with colorScheme(), written with setColorScheme().
    Q_PROPERTY(qtz::TWidgetEnums::BevelColors colorScheme READ colorScheme WRITE setColorScheme
                   NOTIFY colorSchemeChanged)
    /// The label's ColorLabBakG: read with colorLabBakG(), written with setColorLabBakG().
    Q_PROPERTY(
        QColor colorLabBakG READ colorLabBakG WRITE setColorLabBakG NOTIFY colorLabBakGChanged)
    /// The label's ColorLabText: read with colorLabText(), written with setColorLabText().
    Q_PROPERTY(
        QColor colorLabText READ colorLabText WRITE setColorLabText NOTIFY colorLabTextChanged)
    /// The label's ColorOutBakG: read with colorOutBakG(), written with setColorOutBakG().
    Q_PROPERTY(
        QColor colorOutBakG READ colorOutBakG WRITE setColorOutBakG NOTIFY colorOutBakGChanged)
    /// The label's ColorOutText: read with colorOutText(), written with setColorOutText().
    Q_PROPERTY(
        QColor colorOutText READ colorOutText WRITE setColorOutText NOTIFY colorOutTextChanged)
    /// The label's Transparent: read with transparent(), written with setTransparent().
    Q_PROPERTY(bool transparent READ transparent WRITE setTransparent NOTIFY transparentChanged)

public:
    /// TAlignment in Qt's terms: where a text stands in its zone.
    enum TextAlignment {
        taLeftJustify = qtz::taLeftJustify,
        taRightJustify = qtz::taRightJustify,
        taCenter = qtz::taCenter
    };
    Q_ENUM(TextAlignment)
    /// TDisplay in Qt's terms: how the value is written.
    enum Display {
        dtFloat = qtz::dtFloat,
        dtFixP = qtz::dtFixP,
        dtExp = qtz::dtExp,
        dtHex = qtz::dtHex,
        dtZeroInt = qtz::dtZeroInt,
        dtInt = qtz::dtInt,
        dtDateTime = qtz::dtDateTime,
        dtState = qtz::dtState,
        dtBin = qtz::dtBin,
        dtOct = qtz::dtOct,
        dtDeg = qtz::dtDeg,
        dtDegMin = qtz::dtDegMin,
        dtDegMinSec = qtz::dtDegMinSec
    };
    Q_ENUM(Display)

    /// A label with the label's defaults, its default size as the size hint.
    explicit TNumLabWidget(QWidget* Parent = nullptr);
    ~TNumLabWidget() override;

    /// The label, for its whole interface. A change made there rather than through the widget
    /// is signalled on Qt's next turn.
    TNumLab* Label() const;

    /// The label's LeftSpace, as TNumLab::LeftSpace and TNumLab::SetLeftSpace say.
    ///@{
    int leftSpace() const;
    void setLeftSpace(int Value);
    ///@}
    /// The label's LabelWidth, as TNumLab::LabelWidth and TNumLab::SetLabelWidth say.
    ///@{
    int labelWidth() const;
    void setLabelWidth(int Value);
    ///@}
    /// The label's LeftText, as TNumLab::LeftText and TNumLab::SetLeftText say.
    ///@{
    QString leftText() const;
    void setLeftText(const QString& Value);
    ///@}
    /// The label's RightText, as TNumLab::RightText and TNumLab::SetRightText say.
    ///@{
    QString rightText() const;
    void setRightText(const QString& Value);
    ///@}
    /// The label's LeftTextAlignment, as TNumLab::LeftTextAlignment and
    /// TNumLab::SetLeftTextAlignment say.
    ///@{
    TextAlignment leftTextAlignment() const;
    void setLeftTextAlignment(TextAlignment Value);
    ///@}
    /// The label's RightTextAlignment, as TNumLab::RightTextAlignment and
    /// TNumLab::SetRightTextAlignment say.
    ///@{
    TextAlignment rightTextAlignment() const;
    void setRightTextAlignment(TextAlignment Value);
    ///@}
    /// The label's Alignment, as TNumLab::Alignment and TNumLab::SetAlignment say.
    ///@{
    TextAlignment alignment() const;
    void setAlignment(TextAlignment Value);
    ///@}
    /// The label's Value, as TNumLab::Value and TNumLab::SetValue say.
    ///@{
    double value() const;
    void setValue(double Value);
    ///@}
    /// The label's DisplayType, as TNumLab::DisplayType and TNumLab::SetDisplayType say.
    ///@{
    Display displayType() const;
    void setDisplayType(Display Value);
    ///@}
    /// The label's Precision, as TNumLab::Precision and TNumLab::SetPrecision say.
    ///@{
    int precision() const;
    void setPrecision(int Value);
    ///@}
    /// The label's Comma, as TNumLab::Comma and TNumLab::SetComma say.
    ///@{
    bool comma() const;
    void setComma(bool Value);
    ///@}
    /// The label's ForcePlusSign, as TNumLab::ForcePlusSign and TNumLab::SetForcePlusSign say.
    ///@{
    bool forcePlusSign() const;
    void setForcePlusSign(bool Value);
    ///@}
    /// The label's DTFormat, as TNumLab::DTFormat and TNumLab::SetDTFormat say.
    ///@{
    QString dtFormat() const;
    void setDTFormat(const QString& Value);
    ///@}
    /// The label's StateText, as TNumLab::StateText and TNumLab::SetStateText say.
    ///@{
    QString stateText() const;
    void setStateText(const QString& Value);
    ///@}
    /// The label's OverflowIndicator, as TNumLab::OverflowIndicator and
    /// TNumLab::SetOverflowIndicator say.
    ///@{
    QString overflowIndicator() const;
    void setOverflowIndicator(const QString& Value);
    ///@}
    /// The label's Empty, as TNumLab::Empty and TNumLab::SetEmpty say.
    ///@{
    bool empty() const;
    void setEmpty(bool Value);
    ///@}
    /// The label's FrameStyle, as TNumLab::FrameStyle and TNumLab::SetFrameStyle say.
    ///@{
    qtz::TWidgetEnums::Frame frameStyle() const;
    void setFrameStyle(qtz::TWidgetEnums::Frame Value);
    ///@}
    /// The label's ColorScheme, as TNumLab::ColorScheme and TNumLab::SetColorScheme say.
    ///@{
    qtz::TWidgetEnums::BevelColors colorScheme() const;
    void setColorScheme(qtz::TWidgetEnums::BevelColors Value);
    ///@}
    /// The label's ColorLabBakG, as TNumLab::ColorLabBakG and TNumLab::SetColorLabBakG say.
    ///@{
    QColor colorLabBakG() const;
    void setColorLabBakG(const QColor& Value);
    ///@}
    /// The label's ColorLabText, as TNumLab::ColorLabText and TNumLab::SetColorLabText say.
    ///@{
    QColor colorLabText() const;
    void setColorLabText(const QColor& Value);
    ///@}
    /// The label's ColorOutBakG, as TNumLab::ColorOutBakG and TNumLab::SetColorOutBakG say.
    ///@{
    QColor colorOutBakG() const;
    void setColorOutBakG(const QColor& Value);
    ///@}
    /// The label's ColorOutText, as TNumLab::ColorOutText and TNumLab::SetColorOutText say.
    ///@{
    QColor colorOutText() const;
    void setColorOutText(const QColor& Value);
    ///@}
    /// The label's Transparent, as TNumLab::Transparent and TNumLab::SetTransparent say.
    ///@{
    bool transparent() const;
    void setTransparent(bool Value);
    ///@}

Q_SIGNALS:
    /// leftSpace changed: by a setter or by the label's own rules.
    void leftSpaceChanged(int Value);
    /// labelWidth changed: by a setter or by the label's own rules.
    void labelWidthChanged(int Value);
    /// leftText changed: by a setter or by the label's own rules.
    void leftTextChanged(const QString& Value);
    /// rightText changed: by a setter or by the label's own rules.
    void rightTextChanged(const QString& Value);
    /// leftTextAlignment changed: by a setter or by the label's own rules.
    void leftTextAlignmentChanged(TextAlignment Value);
    /// rightTextAlignment changed: by a setter or by the label's own rules.
    void rightTextAlignmentChanged(TextAlignment Value);
    /// alignment changed: by a setter or by the label's own rules.
    void alignmentChanged(TextAlignment Value);
    /// value changed: by a setter or by the label's own rules.
    void valueChanged(double Value);
    /// displayType changed: by a setter or by the label's own rules.
    void displayTypeChanged(Display Value);
    /// precision changed: by a setter or by the label's own rules.
    void precisionChanged(int Value);
    /// comma changed: by a setter or by the label's own rules.
    void commaChanged(bool Value);
    /// forcePlusSign changed: by a setter or by the label's own rules.
    void forcePlusSignChanged(bool Value);
    /// dtFormat changed: by a setter or by the label's own rules.
    void dtFormatChanged(const QString& Value);
    /// stateText changed: by a setter or by the label's own rules.
    void stateTextChanged(const QString& Value);
    /// overflowIndicator changed: by a setter or by the label's own rules.
    void overflowIndicatorChanged(const QString& Value);
    /// empty changed: by a setter or by the label's own rules.
    void emptyChanged(bool Value);
    /// frameStyle changed: by a setter or by the label's own rules.
    void frameStyleChanged(qtz::TWidgetEnums::Frame Value);
    /// colorScheme changed: by a setter or by the label's own rules.
    void colorSchemeChanged(qtz::TWidgetEnums::BevelColors Value);
    /// colorLabBakG changed: by a setter or by the label's own rules.
    void colorLabBakGChanged(const QColor& Value);
    /// colorLabText changed: by a setter or by the label's own rules.
    void colorLabTextChanged(const QColor& Value);
    /// colorOutBakG changed: by a setter or by the label's own rules.
    void colorOutBakGChanged(const QColor& Value);
    /// colorOutText changed: by a setter or by the label's own rules.
    void colorOutTextChanged(const QColor& Value);
    /// transparent changed: by a setter or by the label's own rules.
    void transparentChanged(bool Value);

protected:
    /// The colours that follow the palette follow its changes.
    bool event(QEvent* Event) override;
    /// Signals the properties that changed on the label itself.
    void ControlChanged() override;

private:
    // Gives the colours the application has not set the palette's.
    void FollowPalette();

    std::unique_ptr<TPropertySignals> FSignals;
    // The colours set through the widget, which the palette no longer touches.
    std::set<std::string> FExplicitColors;
};

}  // namespace qtz

#if defined(__clang__)
#pragma clang diagnostic pop
#endif
