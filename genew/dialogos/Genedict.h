#pragma once
// The dictation unit's audio recording: GrabarAudio opens the audio recorder (TfGENEMDIA)
// modally with the options of its parameter block and answers the recording's path.
#include <QString>

// Parametros: name=value lines; "Opciones" is handed to the recorder ("PlayOnly",
// "FileName:" + path, "SaveDialogON"). The recorder's Resultado when it closes with OK,
// otherwise an empty text.
QString GrabarAudio(const QString &Parametros);
