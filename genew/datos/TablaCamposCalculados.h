#pragma once
// TTablaCamposCalculados: a table of a form with calculated fields beside the table's own
// columns. The table's columns stay its default fields (whatever columns the company's table
// has), and the calculated fields are made anew at each opening, each placed right after the
// field it names (at the end when that field is missing), so that everything that walks the
// fields in order (the record exchange file) finds them where the layout puts them. The
// values come from the data set's OnCalcFields.
#include "genew/datos/KRMTable.h"
#include "platform/db/DbTypes.h"

#include <QList>
#include <QString>

class TTablaCamposCalculados : public TKRMTable
{
    Q_OBJECT
public:
    explicit TTablaCamposCalculados(QObject *Owner = nullptr);

    // A calculated field made at each opening after the field named `Despues`.
    void AgregarCampoCalculado(const QString &Nombre, TFieldType Tipo, int Tamano, const QString &Despues);

protected:
    void FieldsBound() override;

private:
    struct Campo
    {
        QString Nombre;
        TFieldType Tipo;
        int Tamano;
        QString Despues;
    };
    QList<Campo> m_campos;
};
