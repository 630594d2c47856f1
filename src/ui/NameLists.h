#pragma once
// Name lists kept in the one order every name list of the program uses (letter case ignored,
// compareIgnoreCase), so the builder's and the browser's ingredient lists hold a name at the
// same row. A drop-down list filled by addSortedName selects nothing: the viewer must not show
// a recipe that nobody chose.

class QComboBox;
class QListWidget;
class QString;

namespace saporel::ui {

// Case-insensitive sorted insert (the order of compareIgnoreCase); returns the row.
int addSortedName(QListWidget* list, const QString& name);
// Removes the first entry whose text is `name` exactly, as a list box's removal does: no click
// handler runs, and a removed chosen entry leaves nothing chosen. -1 when none matched.
int removeName(QListWidget* list, const QString& name);
// The same for drop-down lists; selects nothing (keeps the selection it had, if any) and runs
// no selection handler.
int addSortedName(QComboBox* box, const QString& name);

} // namespace saporel::ui
