/// @file
/// TColSelWidget: the colour selector as an ordinary Qt widget, with its properties in Qt's
/// terms.
#pragma once

#include <QColor>
#include <memory>

#include "qtz/controls/QTZ_Colsel.h"
#include "qtz/platform/qt/QtControlWidget.h"

namespace qtz {

class TPropertySignals;

/// A TColSel shown as a Qt widget: the selector's own combo box, its entries drawn by the
/// selector, filling the widget. Every published property of the selector is a Q_PROPERTY
/// whose NOTIFY signal fires once per change, whoever makes it (a setter, the user's choice,
/// the selector's own rules); the selector's events are signals.
///
/// The list offers its entries from the start, as a selector loaded from a form does. The
/// widget is enabled and disabled as any Qt widget; a disabled selector draws its entries in
/// grey. Unless set, the background behind the names follows the palette's Base colour where
/// the selector's black names can be read on it, and is the selector's own white otherwise.
///
/// Screen readers read the widget as a combo box named "Colour" (or its accessibleName) whose
/// value is the selected entry's name.
///
/// The widget handles the selector's OnChange, OnClick and OnDropDown; use its signals rather
/// than assigning those.
///
/// A slot connected to any of its signals may delete the widget, with a plain delete as well
/// as with deleteLater(), whether a setter or the user's choice in the list raised the signal:
/// once the widget is gone, nothing of it or of its selector is touched, and the combo box
/// that Qt is still handling the choice in goes on Qt's next turn.
class TColSelWidget : public TQtControlWidget {
    Q_OBJECT
    /// The selector's SelColor: read with selColor(), written with setSelColor(); colorChanged
    /// tells of each change.
    Q_PROPERTY(QColor selColor READ selColor WRITE setSelColor NOTIFY colorChanged)
    /// The selector's NumColors: read with numColors(), written with setNumColors().
    Q_PROPERTY(int numColors READ numColors WRITE setNumColors NOTIFY numColorsChanged)
    /// The selector's ColorBarWidth: read with colorBarWidth(), written with setColorBarWidth().
    Q_PROPERTY(
        int colorBarWidth READ colorBarWidth WRITE setColorBarWidth NOTIFY colorBarWidthChanged)
    /// The selector's DropDownCount: read with dropDownCount(), written with setDropDownCount().
    Q_PROPERTY(
        int dropDownCount READ dropDownCount WRITE setDropDownCount NOTIFY dropDownCountChanged)
    /// The selector's Color, the background behind the names: read with backgroundColor(),
    /// written with setBackgroundColor().
    Q_PROPERTY(QColor backgroundColor READ backgroundColor WRITE setBackgroundColor NOTIFY
                   backgroundColorChanged)

public:
    /// A selector with the selector's defaults (20 entries offered, clBlack selected), 145 x 22
    /// pixels as its size hint.
    explicit TColSelWidget(QWidget* Parent = nullptr);
    ~TColSelWidget() override;

    /// The selector, for its whole interface. A change made there rather than through the
    /// widget is signalled on Qt's next turn.
    TColSel* Selector() const;

    /// The selector's SelColor, as TColSel::SelColor and TColSel::SetSelColor say; a system
    /// colour reads as the colour it shows.
    ///@{
    QColor selColor() const;
    void setSelColor(const QColor& Value);
    ///@}
    /// The selector's NumColors, as TColSel::NumColors and TColSel::SetNumColors say.
    ///@{
    int numColors() const;
    void setNumColors(int Value);
    ///@}
    /// The selector's ColorBarWidth, as TColSel::ColorBarWidth and TColSel::SetColorBarWidth
    /// say.
    ///@{
    int colorBarWidth() const;
    void setColorBarWidth(int Value);
    ///@}
    /// The selector's DropDownCount, as TCustomComboBox::DropDownCount and
    /// TCustomComboBox::SetDropDownCount say.
    ///@{
    int dropDownCount() const;
    void setDropDownCount(int Value);
    ///@}
    /// The selector's Color, as TControl::Color and TControl::SetColor say. A colour set here
    /// no longer follows the palette.
    ///@{
    QColor backgroundColor() const;
    void setBackgroundColor(const QColor& Value);
    ///@}

Q_SIGNALS:
    /// selColor changed: by a setter, the user's choice or the selector's own rules.
    void colorChanged(const QColor& Value);
    /// numColors changed: by a setter or by the selector's own rules.
    void numColorsChanged(int Value);
    /// colorBarWidth changed: by a setter or by the selector's own rules.
    void colorBarWidthChanged(int Value);
    /// dropDownCount changed: by a setter or by the selector's own rules.
    void dropDownCountChanged(int Value);
    /// backgroundColor changed: by a setter or by the palette it follows.
    void backgroundColorChanged(const QColor& Value);
    /// The user picked an entry, also the one selected already (the selector's OnChange): its
    /// colour, after colorChanged.
    void colorPicked(const QColor& Value);
    /// The user picked an entry, before colorPicked (the selector's OnClick).
    void clicked();
    /// The user opened the list, before it shows (the selector's OnDropDown).
    void droppedDown();

protected:
    /// The background follows the palette's changes, and the selector the widget's enabled
    /// state.
    bool event(QEvent* Event) override;
    /// Signals the properties that changed on the selector itself.
    void ControlChanged() override;

private:
    // Gives the background the palette's Base colour, unless it was set or the names would
    // not read on it.
    void FollowPalette();

    std::unique_ptr<TPropertySignals> FSignals;
    // Set through the widget, the background no longer follows the palette.
    bool FBackgroundSet = false;
};

}  // namespace qtz
