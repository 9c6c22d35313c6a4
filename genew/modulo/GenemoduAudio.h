#pragma once
// The general data module's sound recorder for dictation on a media player.
#include <QByteArray>
#include <QString>

// The seed file of a recording (CarpetaTemporal, "RecordTemp_" + user + ".wav") and the 62
// bytes written into it.
QString ArchivoSemillaGrabacion();
QByteArray ContenidoArchivoSemillaGrabacion();
