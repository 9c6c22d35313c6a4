// The detail viewer over the rows of a statement.
#include "genew/dialogos/GenevdetDetalle.h"

#include "genew/datos/KRMDBGrid.h"
#include "genew/datos/KRMDataSource.h"
#include "genew/datos/KRMDatabase.h"
#include "genew/datos/KRMQuery.h"
#include "genew/dialogos/Genevdet.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "platform/ui/DBGridColumns.h"

#include <QCoreApplication>
#include <QPointer>

void MostrarDetalleSentencia(const QString &Titulo, std::initializer_list<TColumnaDetalle> Columnas, const QString &Sentencia,
                             const QString &CamposTotalizadores)
{
    // This form leaves ConMotivo false, so a failed statement is reported without the server's
    // message.
    MostrarDetalleSentencia(Titulo, QList<TColumnaDetalle>(Columnas), Sentencia, CamposTotalizadores, false);
}

// The viewer is built and its query opened before the grid is connected, so a failing statement is
// reported before any window appears.
void MostrarDetalleSentencia(const QString &Titulo, const QList<TColumnaDetalle> &Columnas, const QString &Sentencia,
                             const QString &CamposTotalizadores, bool ConMotivo)
{
    fGENEVDET = new TfGENEVDET(QCoreApplication::instance());
    QPointer<TfGENEVDET> detalle = fGENEVDET;
    detalle->CamposTotalizadores = CamposTotalizadores;
    detalle->setWindowTitle(Titulo);
    // The grid stays detached while its columns are replaced and gets its data source back once
    // the query is open.
    detalle->DBGrid1->SetDataSource(nullptr);
    detalle->DBGrid1->Columns().Clear();
    for (const TColumnaDetalle &c : Columnas) {
        TColumn *columna = detalle->DBGrid1->Columns().Add();
        columna->Title().SetCaption(QString::fromUtf8(c.Titulo));
        // Field names are read as Latin-1 but titles as UTF-8, so an accented field name needs a
        // different encoding from its title.
        columna->SetFieldName(QString::fromLatin1(c.Campo));
        columna->SetWidth(c.Ancho);
    }
    detalle->QueryDetalle->Close();
    // Without fGENEINIC or its Database the query gets an empty database name.
    detalle->QueryDetalle->SetDatabaseName(fGENEINIC && fGENEINIC->Database ? fGENEINIC->Database->DatabaseName() : QString());
    detalle->QueryDetalle->SetSQLText(Sentencia);
    try {
        detalle->QueryDetalle->Open();
    } catch (const std::exception &e) {
        MensajeSegunSilencio(ConMotivo ? QStringLiteral("¡Imposible ejecutar la sentencia SQL!. Motivo: ") + QString::fromUtf8(e.what())
                                       : QStringLiteral("¡Imposible ejecutar la sentencia SQL!"));
        // The form frees itself only on close, and this one was never shown, so it is deleted
        // here.
        delete detalle.data();
        return;
    }
    detalle->DataSource1->SetDataSet(detalle->QueryDetalle);
    detalle->DBGrid1->SetDataSource(detalle->DataSource1);
    // Closing frees the form, so detalle must not be dereferenced after this call.
    detalle->ShowModal();
}
