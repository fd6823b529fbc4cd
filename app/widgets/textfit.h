// Buttons as wide as their words: the translations are longer than the
// Chinese texts the fixed geometries were drawn for.
#pragma once

#include <functional>
#include <vector>

class QAbstractButton;
class QFileDialog;
class QWidget;

// The pixels button's text takes in its own font; bold as well where a
// checked button draws it bold; its icon included.
int buttonTextWidth(const QAbstractButton* button);

// At least minWidth, else the text with margin pixels on either side.
int fittedButtonWidth(const QAbstractButton* button, int minWidth, int margin);

// Lays buttons (rightmost first) out leftwards from right, gap apart, each
// as wide as fittedButtonWidth gives; y and height stay.
void fitButtonsLeftwards(const std::vector<QAbstractButton*>& rightToLeft, int right, int gap, int minWidth,
                         int margin);

// Lays buttons out side by side from x, gap apart, each as wide as
// fittedButtonWidth gives; returns where the last one ends.
int fitButtonsRightwards(const std::vector<QAbstractButton*>& leftToRight, int x, int gap, int minWidth, int margin);

// Calls fit whenever one of widgets gets another font or style (the window
// sets them after the texts); ends with owner.
void refitOnFontChange(QWidget* owner, const std::vector<QWidget*>& widgets, std::function<void()> fit);

// Qt's own file dialog: the size, type and date columns of its file list
// as wide as their titles and entries, so "Änderungsdatum" is not cut; the
// name column takes the rest.
void fitFileDialogColumns(QFileDialog* dialog);
