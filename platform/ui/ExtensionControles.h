#pragma once
// The place that the controls placed by hand in a container need: from its corner to the
// farthest right and bottom edges of its visible controls that keep their place (a control
// anchored to the right or bottom edge follows the container instead), and the height of a
// status bar below them (the bar lies along the container's bottom). A control hidden on
// purpose takes no place; one not shown yet because its container is not does.
#include <QSize>

class QWidget;

QSize ExtensionControles(const QWidget *Contenedor);
