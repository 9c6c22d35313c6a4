// TfOPROSOLI: the requests that imports create: their number (by series when requests use
// them, the series asked for and read as a whole number) and their header with the supplier's
// data, saved before any line is added.
#include "supplier_offers/OPROSOLI.h"

#include "genew/datos/KRMTable.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/Genemodu.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/Field.h"
#include "platform/rtl/DateTime.h"
#include "supplier_offers/ImportacionProduccion.h"
#include "offers/Opromodu.h"

namespace {

const QString kDatabaseSolicitud = QStringLiteral("Database");

// The first row of a silent statement; empty on failure.
QString PrimeraFilaSolicitud(const QString &Sql)
{
    const QString r = TModuloDatos::EjecutarSentenciaSQL(Sql, kDatabaseSolicitud, QStringLiteral("Silenciosa"));
    return r.startsWith(QLatin1String("Error")) ? QString() : r.section(QStringLiteral("\r\n"), 0, 0);
}

} // namespace

bool TfOPROSOLI::NumeroSolicitudImportacion(int &Numero)
{
    if (!MDOfProveedor) throw ENoDisponible(QStringLiteral("TMDOfProveedor.NuevoNumeroSolicitud"));
    FormaPagoSerie = 0;
    m_documentoSerie = 0;
    if (!NumeracionPorSeries()) {
        Numero = MDOfProveedor->NuevoNumeroSolicitud(0);
        return true;
    }
    QString respuesta = ObtenerElemento(0, PrimeraFilaSolicitud(QStringLiteral("SELECT TOP 1 Codigo FROM SERIE")), QStringLiteral("|"));
    PreguntaSegunSilencio(QStringLiteral("Introduzca la Serie por Defecto:"), respuesta);
    // Only a whole number names a series; anything else is series 0.
    qint64 leida = 0;
    const int serie = LeerEnteroTecleado(respuesta, leida) && leida >= 0 && leida <= 999999999 ? int(leida) : 0;
    const int numero = MDOfProveedor->NuevoNumeroSolicitud(serie);
    const QString fila = PrimeraFilaSolicitud(QStringLiteral("SELECT Codigo, FormaPago, ModalidadIVA FROM SERIE WHERE Codigo = ")
                                     + ConvertirVariantEnTexto(Variant(serie), QString()));
    if (fila.isEmpty() || numero == -1) {
        MensajeSegunSilencio(QStringLiteral("¡ No existe la Serie !"));
        return false;
    }
    FormaPagoSerie = ConvertirTextoEnEntero(ObtenerElemento(1, fila, QStringLiteral("|")).trimmed());
    Numero = numero;
    return true;
}

bool TfOPROSOLI::CrearSolicitudImportacion(int Numero, int CodigoProveedor, const std::function<void()> &Campos)
{
    Table1->Append();
    const auto campo = [this](const char *nombre) { return Table1->FieldByName(QString::fromLatin1(nombre)); };
    campo("NumeroSolicitud")->SetAsInteger(Numero);
    campo("Fecha")->SetValue(Variant::fromDateTime(Date()));
    campo("CodigoProveedor")->SetAsInteger(CodigoProveedor);
    if (Campos) Campos();
    // The supplier's data, as leaving the supplier edit takes them (the contact person
    // excepted); then the freight, the reception address, the series' payment and the state.
    if (Proveedor->Active() && Proveedor->FindKey({Variant(CodigoProveedor)})) {
        for (const char *c : {"CodigoTransporte", "CodigoFPago", "Nombre", "RazonSocial", "Direccion", "CodigoPostal", "Poblacion",
                              "Provincia", "Pais"})
            campo(c)->SetValue(Proveedor->FieldByName(QString::fromLatin1(c))->Value());
    }
    AsignarDatosProveedor();
    GrabarDatos(Table1);
    if (Table1->State() == TDataSetState::dsBrowse) return true;
    if (Table1->State() == TDataSetState::dsInsert || Table1->State() == TDataSetState::dsEdit) Table1->Cancel();
    return false;
}
