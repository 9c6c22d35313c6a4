#pragma once
// TMDContabilidad: the data module of accounting. It holds the accounting parameters
// (PARACONT, one row per company) as its dataset Parametros and the chart of accounts
// (CUENTA) as Cuenta, both opened at creation, and computes once, at creation, what other
// operations read from the parameters: the first month of the fiscal year and the field types
// of the two destination tables of journal items. The main window creates it after
// TMDEfectos each time a company is activated.
#include "genew/datos/ModuloDatosBase.h"

#include <QString>

class TKRMTable;

class TMDContabilidad : public TModuloDatosBase
{
    Q_OBJECT
public:
    explicit TMDContabilidad(QObject *Owner = nullptr);
    ~TMDContabilidad() override;

    // Creation: Tag, the kernel's standard set-up, PARACONT and then CUENTA opened; when both
    // open, the public fields below are computed from the parameters and the database
    // definition file. Otherwise they keep their initial values.
    Q_INVOKABLE void ModuloDatosCreate(QObject *Sender);

    TKRMTable *Parametros = nullptr; // PARACONT
    TKRMTable *Cuenta = nullptr;     // CUENTA

    // The field type ("ftString", "ftInteger" …) of the first column of the table named by
    // PARACONT.NombreTablaDestino, and of NombreTablaDestino2, as the database definition
    // file gives them; "ftString" when the file does not define the table.
    QString TipoCampoDestino;
    QString TipoCampoDestino2;
    // The calendar month (1 to 12) in which the fiscal year begins; PARACONT's 0 reads as 1.
    int MesInicioEjercicio = 0;

    // The caption of a destination field: "Destino2" and "DestinoContable2" take
    // PARACONT.TituloCampoDestino2, any other kind TituloCampoDestino; an empty parameter gives
    // "Destino 2", "Destino Contable 2", "Destino Contable" or "Destino" by the kind. The text
    // is translated before it is returned.
    QString GetTituloCampoDestino(const QString &TipoDestino) const;
};

extern TMDContabilidad *MDContabilidad;
