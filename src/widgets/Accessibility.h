// What screen readers learn of the widgets.
#pragma once

namespace qtz {

// Makes Qt's accessibility ask this library for the interfaces of its widgets: the plot as a
// chart, the label as static text, the selector as a combo box, each with its name and value.
// Installs once however often it is called.
void InstallAccessibility();

}  // namespace qtz
