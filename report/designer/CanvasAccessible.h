// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The designer's canvas as assistive technology sees it: the page's bands and
// objects as the canvas's children, each with its name, kind, text and place
// on the screen, the selected one as the focused child.

class QAccessibleInterface;
class QObject;
class QString;

namespace rpt {

class DesignerCanvas;

// Makes Qt give a canvas the interface below (once for the program).
void installCanvasAccessibility();

// Tells assistive technology that the canvas's objects or selection changed.
void canvasObjectsChanged(DesignerCanvas *canvas);
void canvasSelectionChanged(DesignerCanvas *canvas);

} // namespace rpt
