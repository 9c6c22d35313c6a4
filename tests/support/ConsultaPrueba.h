#pragma once
// What the tests of the consultation forms share: the check of bad range input and the
// detail viewer a popup item shows.
#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMDataSource.h"
#include "genew/dialogos/FormularioConsulta.h"
#include "genew/dialogos/Genevdet.h"
#include "platform/db/DataSet.h"
#include "platform/ui/DBGridColumns.h"
#include "platform/ui/Edit.h"
#include "platform/ui/Form.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <initializer_list>

// A text typed into a range edit and the warning it gives.
struct EntradaIncorrecta
{
    TEdit *edit;
    const char *texto, *aviso;
};

// Each text, applied, shows exactly its warning (the dialogs shown gather in `dialogos`) and
// leaves the rows `filas()` gave before it; the edit then gets its own text back.
template <class Filas>
void ComprobarEntradasIncorrectas(TFormularioConsulta &f, QStringList &dialogos, std::initializer_list<EntradaIncorrecta> casos,
                                  Filas filas)
{
    const QStringList antes = filas();
    for (const EntradaIncorrecta &c : casos) {
        SCOPED_TRACE(c.texto);
        const QString propio = c.edit->text();
        c.edit->setText(QString::fromUtf8(c.texto));
        dialogos.clear();
        f.pbAplicarClick(nullptr);
        EXPECT_EQ(dialogos, QStringList{QString::fromUtf8(c.aviso)});
        EXPECT_EQ(filas(), antes);
        c.edit->setText(propio);
    }
}

// The detail viewer as it was shown: its caption, its columns ("title:field:width") and, for
// each of its rows, the texts of the chosen columns joined by blanks.
struct DetalleMostrado
{
    QString titulo;
    QStringList columnas, filas;
    int vecesMostrado = 0;
};

// From now on a detail viewer shown modally is read into `visto` and closed at once.
inline void LeerDetalleAlMostrar(DetalleMostrado &visto, QList<int> celdas)
{
    TForm::AlMostrarModal() = [&visto, celdas](TForm &modal) {
        auto *detalle = qobject_cast<TfGENEVDET *>(&modal);
        if (!detalle) return;
        ++visto.vecesMostrado;
        visto.titulo = detalle->windowTitle();
        visto.columnas.clear();
        visto.filas.clear();
        for (int i = 0; i < detalle->DBGrid1->Columns().Count(); ++i) {
            TColumn *c = detalle->DBGrid1->Columns()[i];
            visto.columnas << c->Title().Caption() + u':' + c->FieldName() + u':' + QString::number(c->Width());
        }
        TDataSet *filas = detalle->DataSource1->DataSet();
        const int n = filas ? filas->RecordCount() : 0;
        for (int r = 0; r < n; ++r) {
            QStringList textos;
            for (int c : celdas) textos << detalle->DBGrid1->CellText(r, c);
            visto.filas << textos.join(u' ');
        }
        detalle->SetModalResult(TModalResult::mrOk);
    };
}
