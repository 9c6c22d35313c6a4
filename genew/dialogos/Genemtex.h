#pragma once
// TfGENEMTEX: "Maestro de Textos", the predefined texts (TEXTO) that users insert into fields
// with Ctrl+T, on the master-record template in its record layout. The code is typed (a text
// of 40); the window does not close while a text is being edited or added; the refresh button
// stays usable while editing; the keys reach the kernel's handling with the position of the
// row to duplicate.
#include "genew/dialogos/FormularioMaestro.h"

class TDBComboBox;
class TDBEdit;
class TDBMemo;

class TfGENEMTEX : public TFormularioMaestro
{
    Q_OBJECT
public:
    explicit TfGENEMTEX(QObject *Owner = nullptr);

    TDBEdit *EditCodigo = nullptr, *EditDescripcion = nullptr;
    TDBMemo *EditTexto = nullptr;
    TDBComboBox *EditTipo = nullptr;
};
