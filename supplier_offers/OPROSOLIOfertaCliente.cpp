// TfOPROSOLI: lines from customer offers. The buyer picks offer lines in TfOPROIOFC; they
// become lines of the request on screen or of a new one made for them. A line of a customer
// offer with an auxiliary route may be replaced by one of the route's components.
#include "supplier_offers/OPROSOLI.h"

#include "genew/datos/KRMTable.h"
#include "genew/dialogos/Genebusc.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/Field.h"
#include "platform/rtl/Variant.h"
#include "supplier_offers/OPROIOFC.h"

#include <memory>
#include "platform/rtl/Crlf.h"

namespace {


// The first row of a statement read silently on the company database; empty for none or a
// failed statement.
QString PrimeraFilaOfertaCliente(const QString &Sql)
{
    const QString r = TModuloDatos::EjecutarSentenciaSQL(Sql, QStringLiteral("Database"), QStringLiteral("Silenciosa"));
    return r.startsWith(QLatin1String("Error")) ? QString() : r.section(kCRLF, 0, 0);
}

bool EsSiOfertaCliente(const QString &Pregunta)
{
    QString respuesta;
    ConfirmacionSegunSilencio(Pregunta, QStringLiteral("NO"), respuesta);
    return respuesta == QLatin1String("SI");
}

} // namespace

void TfOPROSOLI::pbImportar_OfertaClick(QObject *)
{
    if (TModuloDatos::TieneFiltros(Table1) || !Table1->Range().isEmpty()) {
        MensajeSegunSilencio(QStringLiteral("¡Debe eliminar los filtros antes de realizar este proceso!"));
        return;
    }
    FormaPagoSerie = 0;
    if (Table2->State() == TDataSetState::dsEdit) {
        MensajeSegunSilencio(QStringLiteral("¡Debe grabar o cancelar la edición previamente!"));
        return;
    }
    const bool nueva = Table2->State() != TDataSetState::dsInsert && EsSiOfertaCliente(QStringLiteral("¿ Desea crear una nueva solicitud ?"));

    int proveedor = 0;
    if (nueva) {
        proveedor = ConvertirVariantEnEntero(BuscarRegistro(QStringLiteral("PROVEEDR"), 0, QString()));
        if (proveedor == 0 || !Proveedor->Active() || !Proveedor->FindKey({Variant(proveedor)})) return;
    } else {
        const TField *codigo = Table1->FieldByName(QStringLiteral("CodigoProveedor"));
        proveedor = codigo->AsInteger();
        if (codigo->IsNull() || !Proveedor->Active() || !Proveedor->FindKey({Variant(proveedor)})) {
            MensajeSegunSilencio(QStringLiteral("¡No existe el proveedor!"));
            return;
        }
    }

    const std::unique_ptr<TfOPROIOFC> dialogo(new TfOPROIOFC(this));
    dialogo->ImportacionOfertas();
    TKRMTable *marcadas = dialogo->LTemporal;
    if (!marcadas->Active() || marcadas->IsEmpty()) return;

    if (nueva) {
        const QStringList ofertas = dialogo->ListaOfertaSeleccionada;
        const bool creada = CrearSolicitudImportacion(proveedor, [&] {
            // One offer lends the request its reference and delivery term.
            if (ofertas.size() != 1 || !ModuloDatos) return;
            const Variant oferta =
                ModuloDatos->MirarRegistroSinTabla(QStringLiteral("OFERTA"), QString::number(ofertas.first().toInt()),
                                                   QStringLiteral("SuReferencia;PlazoEntrega"));
            if (!oferta.isArray() || oferta.count() < 2) return;
            Table1->FieldByName(QStringLiteral("NuestraReferencia"))->SetValue(oferta[0]);
            Table1->FieldByName(QStringLiteral("PlazoEntrega"))->SetValue(oferta[1]);
        });
        if (!creada) return;
    }

    // Saves the line being inserted; false when the rules refused it (it then stays in insert).
    const auto grabar = [this]() {
        const int numero = Table2->FieldByName(QStringLiteral("NumeroSolicitud"))->AsInteger();
        const int linea = Table2->FieldByName(QStringLiteral("Linea"))->AsInteger();
        GrabarDatos(Table2);
        return !PrimeraFilaOfertaCliente(QStringLiteral("SELECT Linea FROM LSOLICTD WHERE NumeroSolicitud = ") + QString::number(numero)
                            + QStringLiteral(" AND Linea = ") + QString::number(linea))
                    .isEmpty();
    };
    const auto nuevaLinea = [this]() {
        if (Table2->State() != TDataSetState::dsInsert) Table2->Append();
        return [this](const char *nombre) { return Table2->FieldByName(QString::fromLatin1(nombre)); };
    };

    for (marcadas->First(); !marcadas->Eof(); marcadas->Next()) {
        const auto marcada = [marcadas](const char *nombre) { return marcadas->FieldByName(QString::fromLatin1(nombre)); };
        const QString documento = QString::number(marcada("NumeroOferta")->AsInteger()) + u'/'
                                  + QString::number(marcada("Linea")->AsInteger());
        QString componentes;
        const bool conRuta =
            PrimeraFilaOfertaCliente(QStringLiteral("SELECT COUNT(*) FROM RUTAAUX WHERE NumeroDocumento = ") + Entrecomillar(documento)).toInt() > 0;
        if (conRuta && EsSiOfertaCliente(QStringLiteral("Desea importar los componentes de la Ruta Auxiliar del Documento?")))
            componentes = SeleccionComponentesRutaAuxiliar(documento);

        if (!componentes.isEmpty()) {
            for (const QString &fila : componentes.split(kCRLF, Qt::SkipEmptyParts)) {
                const auto campo = nuevaLinea();
                const QString articulo = ObtenerElemento(0, fila, QStringLiteral("|"));
                campo("CodigoArticulo")->SetAsString(articulo);
                campo("Descripcion")->SetAsString(ObtenerElemento(1, fila, QStringLiteral("|")));
                const QString ampliada =
                    TModuloDatos::EjecutarSentenciaSQL(QStringLiteral("SELECT DescripcionAmpliada FROM ARTICULO WHERE Codigo = ")
                                                           + Entrecomillar(articulo),
                                                       QStringLiteral("Database"), QStringLiteral("Silenciosa"));
                if (!ampliada.isEmpty() && !ampliada.startsWith(QLatin1String("Error")))
                    campo("DescripcionAmpliada")->SetAsString(ampliada);
                campo("Cantidad")->SetAsFloat(ConvertirTextoEnReal(ObtenerElemento(2, fila, QStringLiteral("|")), QString()));
                // A component has no delivery date of its own: the table saves an empty date as the
                // zero date, so the saved line is set back to NULL.
                campo("FechaEntrega")->Clear();
                const int numero = campo("NumeroSolicitud")->AsInteger();
                const int linea = campo("Linea")->AsInteger();
                if (!grabar()) return;
                TModuloDatos::EjecutarSentenciaSQL(QStringLiteral("UPDATE LSOLICTD SET FechaEntrega = NULL WHERE NumeroSolicitud = ")
                                                       + QString::number(numero) + QStringLiteral(" AND Linea = ")
                                                       + QString::number(linea),
                                                   QStringLiteral("Database"), QStringLiteral("Silenciosa"));
                TModuloDatos::RefrescarTabla(Table2);
            }
            continue;
        }
        const auto campo = nuevaLinea();
        for (const char *c : {"CodigoArticulo", "Version", "Descripcion", "DescripcionAmpliada"}) campo(c)->SetValue(marcada(c)->Value());
        campo("Cantidad")->SetAsFloat(marcada("CantidadAceptada")->AsFloat());
        campo("FechaEntrega")->SetValue(marcada("FechaEntrega")->Value());
        if (!grabar()) return;
    }
    // The empty line the last save appended goes.
    if (Table2->State() == TDataSetState::dsInsert) Table2->Cancel();
}

QString TfOPROSOLI::SeleccionComponentesRutaAuxiliar(const QString &NumeroDocumento)
{
    const QString filas = TModuloDatos::EjecutarSentenciaSQL(
        QStringLiteral("SELECT C.CodigoComponente, A.Descripcion, C.Cantidad FROM COMPOAUX C ")
            + QStringLiteral(" JOIN ARTICULO A ON C.CodigoComponente = A.Codigo ") + QStringLiteral(" WHERE C.NumeroDocumento = ")
            + Entrecomillar(NumeroDocumento),
        QStringLiteral("Database"), QStringLiteral("Silenciosa"));
    if (!fGENEINIC) throw ENoDisponible(QStringLiteral("TfGENEINIC.MantenimientoLista"));
    const QString parametros = QStringList{QStringLiteral("Titulo=Seleccion de componentes"), QStringLiteral("Formato=0,0,550,300"),
                                           QStringLiteral("Modo=Consulta"), QStringLiteral("NumeroCampos=3"),
                                           QStringLiteral("DefinicionCampos=CodigoArticulo,ftString,30,ReadOnly;")
                                               + QStringLiteral("Descripcion,ftString,40,ReadOnly;")
                                               + QStringLiteral("Cantidad,ftFloat,0,ReadOnly;")}
                                   .join(kCRLF);
    return fGENEINIC->MantenimientoLista(parametros, filas.startsWith(QLatin1String("Error")) ? QString() : filas);
}
