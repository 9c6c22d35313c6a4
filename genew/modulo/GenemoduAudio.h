#pragma once
// The general data module's sound recorder for dictation on a media player.
#include <QByteArray>
#include <QString>

class TMediaPlayer;

// The media player as a sound recorder ("PlayOnly": a player of play and pause alone);
// recording starts when record is pressed and is saved under NombreArchivo when stop is.
void SetAudioRecorder(TMediaPlayer *MediaPlayer, const QString &Opciones);
void StartAudioRecorder(TMediaPlayer *MediaPlayer);
void EndAudioRecorder(TMediaPlayer *MediaPlayer, const QString &NombreArchivo);
// The seed file of a recording (CarpetaTemporal, "RecordTemp_" + user + ".wav") and the 62
// bytes written into it.
QString ArchivoSemillaGrabacion();
QByteArray ContenidoArchivoSemillaGrabacion();
