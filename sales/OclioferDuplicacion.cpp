// TfOCLIOFER: duplicating the offer on screen as a new offer, or as a revision that replaces
// it, with the auxiliary routes of its lines.
#include "sales/Ocliofer.h"

#include "genew/datos/KRMQuery.h"
#include "genew/datos/KRMTable.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiCampos.h"
#include "genew/rutinas/GenerutiFechas.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiTablas.h"
#include "genew/rutinas/GenerutiValidacion.h"
#include "platform/db/Field.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatDateTime.h"
#include "sales/Oclimodu.h"
#include "warehouse/Almamodu.h"
#include "warehouse/AlmamoduSQL.h"

#include <memory>

// Copies the offer on screen under a new number and then corrects the copy with direct SQL. All
// the questions, about revision, date, series and number, come before the first write, so leaving
// at the date or with an invalid number changes nothing. The copy of header and lines must succeed
// before the updates, the marking of the replaced offer and the copying of the route tables, since
// these work on the new number. At the end the tables are reloaded and the form is placed on the
// new offer.
void TfOCLIOFER::pbDuplicarClick(QObject *)
{
    // Pending edits stop the command because the steps below work on stored records, and what is
    // still being typed is not among them.
    if (EnEdicionAlguna() || !Table1->Active() || TModuloDatos::EsTablaVacia(Table1) || !ModuloDatos) return;
    const int origenActual = EnteroCampo(Table1, QStringLiteral("NumeroOferta"));
    QString respuesta;
    ConfirmacionSegunSilencio(QStringLiteral("¿La nueva oferta es una revisión de la oferta actual?"), QStringLiteral("NO"), respuesta);
    const bool revision = respuesta == QLatin1String("SI");
    const int origenAnterior = EnteroCampo(Table1, QStringLiteral("NumeroOfertaOrigen"));
    // A chain of revisions keeps pointing to its first offer: if 1250 revises 1200, a revision of
    // 1250 also gets 1200 as origin, not 1250. A plain duplicate gets 0.
    const int origen = revision ? (origenAnterior != 0 ? origenAnterior : origenActual) : 0;

    TDateTime fecha = 0;
    if (!PreguntarFechaDocumentoNuevo(QStringLiteral("Introduzca la Fecha de la nueva oferta: "), DateToStr(Date()), fecha)) return;
    // TDateTime counts in days, so the value added is a number of days after the new offer's date.
    const TDateTime validez = fecha + ObtenerUltimoDiaMes(fecha);

    int formaPago = EnteroCampo(Table1, QStringLiteral("CodigoFPago"));
    double ivaPortes = Table1->FieldByName(QStringLiteral("PorcentajeIVAPortes"))->AsFloat();
    double rgoPortes = Table1->FieldByName(QStringLiteral("PorcentajeRgoPortes"))->AsFloat();
    // This is a member and would otherwise still hold the mode of the series chosen in an earlier
    // duplication.
    ModalidadIVASerie.clear();
    // The value -1 goes to NuevoNumeroOferta when offers are not numbered by series.
    int serie = -1;
    if (NumeracionPorSeries()) {
        for (;;) {
            QString codigo = almacen::PrimerValor(QStringLiteral("SELECT TOP 1 Codigo FROM SERIE")).trimmed();
            PreguntaSegunSilencio(QStringLiteral("Introduzca la Serie por Defecto:"), codigo);
            bool esNumero = false;
            const int numero = codigo.trimmed().toInt(&esNumero);
            // The row comes back as text with its columns separated by a bar. If no row is found,
            // value(0) gives an empty text, the first piece is empty too, and the question is put
            // again.
            const QStringList fila =
                almacen::Lineas(almacen::Ejecutar(QStringLiteral("SELECT Codigo, FormaPago, ModalidadIVA FROM SERIE WHERE Codigo = ")
                                                      + QString::number(esNumero ? numero : 0),
                                                  QStringLiteral("Silenciosa"))
                                    .texto)
                    .value(0)
                    .split(u'|');
            if (fila.value(0).trimmed().isEmpty()) {
                MensajeSegunSilencio(QStringLiteral("No existe la Serie. Repita por favor."));
                continue;
            }
            serie = numero;
            // The series replaces the offer's payment method only when it has one of its own; zero
            // keeps the value read from the offer.
            if (fila.value(1).trimmed().toInt() != 0) formaPago = fila.value(1).trimmed().toInt();
            ModalidadIVASerie = fila.value(2).trimmed();
            // The carriage rates are worked out again for the customer only under a mode that is
            // neither empty nor S/Cuenta. In the other cases the rates of the source offer stand.
            if (!ModalidadIVASerie.isEmpty() && ModalidadIVASerie != QLatin1String("S/Cuenta") && MDAlmacen) {
                const int cliente = EnteroCampo(Table1, QStringLiteral("CodigoCliente"));
                ivaPortes = MDAlmacen->PorcentajeIVAPortes(cliente, ModalidadIVASerie);
                rgoPortes = MDAlmacen->PorcentajeRgoPortes(cliente, ModalidadIVASerie);
            }
            break;
        }
    }
    // This is only a proposal and can be overtyped. Without the offers module it is the current
    // number plus one: 1201 after 1200.
    QString nuevo = QString::number(MDOfertas ? MDOfertas->NuevoNumeroOferta(serie) : origenActual + 1);
    PreguntaSegunSilencio(QStringLiteral("Introduzca el Nuevo Número de Oferta por defecto:"), nuevo);
    nuevo = nuevo.trimmed();
    if (!ValidarEntero(nuevo, QStringLiteral("Nuevo Número de Oferta"))) return;
    const int numeroNuevo = nuevo.toInt();

    const QString resultado = ModuloDatos->DuplicarCabecerasLineas(Table1, Table2, nuevo);
    if (resultado.contains(QLatin1String("Error")))
        MensajeSegunSilencio(QStringLiteral("¡No se ha podido duplicar el registro! Motivo: ") + resultado);
    // An empty result means success. Any other text ends the command here, before the updates, and
    // only one containing Error is shown to the user.
    if (!resultado.isEmpty()) return;

    const QString destino = QString::number(numeroNuevo);
    // The copy starts with the source's values, so its dates, origin, state, payment method and
    // carriage rates are set here, and the state and date of its lines in the next statement.
    almacen::Ejecutar(QStringLiteral("UPDATE OFERTA SET FechaOferta = ") + almacen::LiteralFecha(fecha) + QStringLiteral(", FechaSolicitud = ")
                      + almacen::LiteralFecha(fecha) + QStringLiteral(", FechaValidez = ") + almacen::LiteralFecha(validez)
                      + QStringLiteral(", NumeroOfertaOrigen = ") + QString::number(origen) + QStringLiteral(", EstadoGlobal = ")
                      + almacen::Literal(QStringLiteral("Ofertada")) + QStringLiteral(", CodigoFPago = ") + QString::number(formaPago)
                      + QStringLiteral(", PorcentajeIVAPortes = ") + almacen::LiteralNumero(ivaPortes)
                      + QStringLiteral(", PorcentajeRgoPortes = ") + almacen::LiteralNumero(rgoPortes)
                      + QStringLiteral("  WHERE NumeroOferta = ") + destino);
    almacen::Ejecutar(QStringLiteral("UPDATE LOFERTA SET Estado = ") + almacen::Literal(QStringLiteral("Ofertada")) + QStringLiteral(",")
                      + QStringLiteral("                   FechaOferta = ") + almacen::LiteralFecha(fecha)
                      + QStringLiteral("  WHERE NumeroOferta = ") + destino);
    // Only a revision alters the source offer. A header already Resuelta keeps its state, and so
    // do lines already Aceptada or Denegada; the rest become Sustituida.
    if (revision) {
        const QString fuente = QString::number(origenActual);
        almacen::Ejecutar(QStringLiteral("UPDATE OFERTA SET EstadoGlobal = ") + almacen::Literal(QStringLiteral("Sustituida"))
                          + QStringLiteral(" WHERE NumeroOferta = ") + fuente + QStringLiteral("   AND EstadoGlobal <> ")
                          + almacen::Literal(QStringLiteral("Resuelta")));
        almacen::Ejecutar(QStringLiteral("UPDATE LOFERTA SET Estado = ") + almacen::Literal(QStringLiteral("Sustituida"))
                          + QStringLiteral(" WHERE NumeroOferta = ") + fuente + QStringLiteral("   AND Estado <> ")
                          + almacen::Literal(QStringLiteral("Aceptada")) + QStringLiteral("   AND Estado <> ")
                          + almacen::Literal(QStringLiteral("Denegada")));
    }
    for (const char *t : {"RUTAAUX", "COMPOAUX", "OPERAUX", "OPALTAUX"})
        DuplicarTablaRutaAuxiliar(QString::fromLatin1(t), origenActual, numeroNuevo);
    // The changes were made by SQL behind the open tables, so Table1 is reloaded before the new
    // number is searched for. Table2 is reloaded once the header stands on the new offer, and
    // Table1AfterScroll is then called directly to bring the form in line with it.
    TModuloDatos::RefrescarTabla(Table1);
    Table1->FindKey({Variant(numeroNuevo)});
    TModuloDatos::RefrescarTabla(Table2);
    Table1AfterScroll();
}

// Copies the rows of one route table line by line, changing only the document key: from offer 1200
// to 1250, rows under 1200/3 are inserted again under 1250/3. Line numbers come from the source,
// so the copied offer must have kept them. Tabla is placed in the SQL as it stands and must be a
// fixed table name.
void TfOCLIOFER::DuplicarTablaRutaAuxiliar(const QString &Tabla, int Origen, int Destino)
{
    // The table's columns, the document's first.
    QStringList columnas;
    {
        // The condition 1 = 0 returns no rows but still gives the columns, so a column added to
        // the table later is copied without changing this code. The key is left out of the list
        // because the insert supplies its new value first.
        std::unique_ptr<TKRMQuery> q = almacen::Abrir(this, QStringLiteral("SELECT * FROM ") + Tabla + QStringLiteral(" WHERE 1 = 0"));
        if (!q) return;
        for (const TField *f : q->Fields())
            if (f->FieldName() != QLatin1String("NumeroDocumento")) columnas << f->FieldName();
    }
    const QString lista = columnas.join(QStringLiteral(", "));
    const QStringList lineas = almacen::Lineas(
        almacen::Ejecutar(QStringLiteral("SELECT Linea FROM LOFERTA WHERE NumeroOferta = ") + QString::number(Origen), QStringLiteral("Silenciosa"))
            .texto);
    for (const QString &linea : lineas) {
        // Passing through an integer gives the plain form used in the key, without blanks or
        // leading zeros.
        const QString l = QString::number(linea.trimmed().toInt());
        // A line whose rows cannot be copied is left without them; the others go on.
        almacen::Ejecutar(QStringLiteral("INSERT INTO ") + Tabla + QStringLiteral(" (NumeroDocumento, ") + lista + QStringLiteral(") SELECT ")
                              + almacen::Literal(QString::number(Destino) + u'/' + l) + QStringLiteral(", ") + lista + QStringLiteral(" FROM ")
                              + Tabla + QStringLiteral(" WHERE NumeroDocumento = ") + almacen::Literal(QString::number(Origen) + u'/' + l),
                          QStringLiteral("Silenciosa"));
    }
}
