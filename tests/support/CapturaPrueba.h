#pragma once
// A widget as the user sees it, drawn offscreen; when KRM_CAPTURAS names a folder the picture
// is kept there as <nombre>.png. A valid size resizes the widget first.
#include <QDir>
#include <QImage>
#include <QSize>
#include <QString>
#include <QWidget>

inline QImage CapturarWidget(QWidget &w, const QString &nombre, QSize tamano = QSize())
{
    if (tamano.isValid()) w.resize(tamano);
    const QImage imagen = w.grab().toImage();
    if (const QString carpeta = qEnvironmentVariable("KRM_CAPTURAS"); !carpeta.isEmpty()) {
        QDir().mkpath(carpeta);
        imagen.save(carpeta + u'/' + nombre + QStringLiteral(".png"));
    }
    return imagen;
}
