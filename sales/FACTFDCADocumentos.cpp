// The auxiliary documents of a DeCA: their types, the values read from them, the places
// composed for a line, the company's data and a carrier's data.
#include "sales/FACTFDCADocumentos.h"

#include "genew/datos/KRMTable.h"
#include "genew/dialogos/Genebusc.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiParametros.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/db/Field.h"

#include <QStringList>

#include <array>
#include <cmath>

namespace {

// Turns auxiliary documents, the company's parameters and carrier rows into the texts and numbers
// a DeCA holds. A type is resolved to an entry of one fixed table, whose names then build the SQL.
// The readers return a row as name=value text, and the place, weight and package functions pick
// their values out of that text instead of querying again, so one read serves several of them. A
// failed query comes back as empty text, while NumeroBuscado throws when the kernel's search is
// not available.
const std::array<TipoDocumentoAux, 3> &Tipos()
{
    // Being static, the entries outlive every call, which keeps the pointers handed out by
    // TipoDeModo and TipoPorNombre valid. The order decides which type wins when a text names two.
    static const std::array<TipoDocumentoAux, 3> tipos{{
        {kTipoAlbaran, QStringLiteral("ALBARAN"), QStringLiteral("NumeroAlbaran"), QStringLiteral(", PesoBruto, NumeroBultos")},
        {kTipoConsignacion, QStringLiteral("ALBACOP"), QStringLiteral("NumeroAlbaran"), QString()},
        {kTipoCompras, QStringLiteral("PEDIDOC"), QStringLiteral("NumeroPedido"), QString()},
    }};
    return tipos;
}

// The first row of a statement in "FormatoINI" as name=value lines; empty when it gives no
// row or fails.
QString PrimeraFilaComoParametros(const QString &Sentencia, const QString &Opciones)
{
    bool fallida = false;
    const QString r = TModuloDatos::EjecutarSentenciaSQL(Sentencia, QStringLiteral("Database"), Opciones, fallida);
    if (fallida) return QString();
    QString fila = r.section(QStringLiteral("\r\n"), 0, 0);
    if (fila.isEmpty()) return QString();
    // "FormatoINI" parts the columns with "·", but ObtenerValorParametro is given lines:
    // "Nombre=Ana·CIF=B1" becomes "Nombre=Ana" and "CIF=B1" on separate lines.
    fila.replace(QStringLiteral("·"), QStringLiteral("\r\n"));
    return fila;
}

QString CampoParametros(const char *Campo)
{
    // A missing module, a closed parameters table and an absent column all end as nullptr, hence
    // as empty text.
    const TField *f = ModuloDatos && ModuloDatos->ParamGenerales && ModuloDatos->ParamGenerales->Active()
        ? ModuloDatos->ParamGenerales->FindField(QString::fromLatin1(Campo))
        : nullptr;
    return f ? f->AsString() : QString();
}

} // namespace

const TipoDocumentoAux *TipoDeModo(const QString &Modo)
{
    // A case-sensitive substring match, because Modo may carry "NuevoDeCA" beside the type:
    // "NuevoDeCA,Compras" still finds the purchase order.
    for (const TipoDocumentoAux &t : Tipos())
        if (Modo.contains(t.tipo)) return &t;
    return nullptr;
}

const TipoDocumentoAux *TipoPorNombre(const QString &Tipo)
{
    for (const TipoDocumentoAux &t : Tipos())
        if (Tipo == t.tipo) return &t;
    return nullptr;
}

QString LeerDocumentoAux(const TipoDocumentoAux &Tipo, int Numero)
{
    // Tipo.extra is joined straight after Provincia, so a non-empty one must begin with its own
    // comma. The selected column names are the ones LugarDocumento, PesoDocumento and
    // BultosDocumento look up later.
    return PrimeraFilaComoParametros(
        QStringLiteral("SELECT Fecha, CodigoTransporte, Nombre, Direccion, CodigoPostal, Poblacion, Provincia") + Tipo.extra
            + QStringLiteral("  FROM ") + Tipo.tabla + QStringLiteral("  WHERE ") + Tipo.clave + QStringLiteral(" = ")
            + QString::number(Numero),
        QStringLiteral("FormatoINI,PuntoDecimal,Silenciosa"));
}

QString NaturalezaMercancia(const TipoDocumentoAux &Tipo, int Numero)
{
    bool fallida = false;
    // Without an ORDER BY the database may return any line that has a description, not necessarily
    // the first. Lines whose description is NULL also fail the <> comparison and are left out.
    const QString r = TModuloDatos::EjecutarSentenciaSQL(
        QStringLiteral("SELECT TOP 1 Descripcion   FROM L") + Tipo.tabla + QStringLiteral("  WHERE ") + Tipo.clave
            + QStringLiteral(" = ") + QString::number(Numero) + QStringLiteral("    AND Descripcion <> ") + Entrecomillar(QString()),
        QStringLiteral("Database"), QStringLiteral("Silenciosa"), fallida);
    return fallida ? QString() : r.section(QStringLiteral("\r\n"), 0, 0);
}

QString LugarDocumento(const QString &Documento)
{
    const auto v = [&Documento](const char *n) { return ObtenerValorParametro(QString::fromLatin1(n), Documento); };
    // The separators are written even when values are missing: with all five empty the result is
    // ", ,  -  ()", so the caller cannot use an empty result to detect a missing document.
    return v("Nombre") + QStringLiteral(", ") + v("Direccion") + QStringLiteral(", ") + v("CodigoPostal") + QStringLiteral(" - ")
        + v("Poblacion") + QStringLiteral(" (") + v("Provincia") + u')';
}

double PesoDocumento(const QString &Documento)
{
    return ConvertirTextoEnReal(ObtenerValorParametro(QStringLiteral("PesoBruto"), Documento), QStringLiteral("PuntoDecimal"));
}

int BultosDocumento(const QString &Documento)
{
    // Whole numbers take this direct path; only text that toInt refuses, such as "3.0", goes on to
    // the real conversion.
    const QString texto = ObtenerValorParametro(QStringLiteral("NumeroBultos"), Documento).trimmed();
    bool esNumero = false;
    const int entero = texto.toInt(&esNumero);
    if (esNumero) return entero;
    // The packages of a delivery note are kept as a real number.
    // Invariant: the document's row is read with "PuntoDecimal", as PesoDocumento reads it.
    const double real = texto.toDouble(&esNumero);
    return esNumero && std::isfinite(real) && std::fabs(real) < 1e9 ? int(std::lround(real)) : 0;
}

LugarEmpresa DatosEmpresa()
{
    // The values fill LugarEmpresa by position. As its fields are all QString, swapping two here
    // or in the struct would still compile and put data in the wrong place.
    return {CampoParametros("RazonSocial"), CampoParametros("Direccion"), CampoParametros("CodigoPostal"),
            CampoParametros("Poblacion"),   CampoParametros("Provincia"), CampoParametros("CIF")};
}

QString LugarOrigen(const LugarEmpresa &Empresa)
{
    return Empresa.razonSocial + QStringLiteral(", ") + Empresa.direccion + QStringLiteral(", ") + Empresa.codigoPostal
        + QStringLiteral(" - ") + Empresa.poblacion + QStringLiteral(" (") + Empresa.provincia + u')';
}

QString DireccionCargador(const LugarEmpresa &Empresa)
{
    QString direccion = Empresa.direccion + QStringLiteral("\r\n") + Empresa.codigoPostal + QStringLiteral(" - ") + Empresa.poblacion;
    // Unlike LugarOrigen, an empty province leaves no empty brackets: the second line then ends at
    // the town, as in "28001 - Madrid".
    if (!Empresa.provincia.isEmpty()) direccion += QStringLiteral(" (") + Empresa.provincia + u')';
    return direccion;
}

QString DatosTransportista(const QString &Codigo)
{
    // These column names are the keys AsignarTransportista asks for, so a renamed column must
    // change in both functions.
    return PrimeraFilaComoParametros(
        QStringLiteral("SELECT Nombre, CIF, MatriculaVehiculo, PermisoCirculacionEspecial,        CanalNotificacion, "
                       "DireccionNotificacion, NombreNotificacion   FROM TRANSPRT   WHERE Codigo = ")
            + Entrecomillar(Codigo),
        QStringLiteral("FormatoINI,Silenciosa"));
}

void AsignarTransportista(TKRMTable *Cabecera, const QString &Transportista)
{
    const auto valor = [&Transportista](const char *n) { return ObtenerValorParametro(QString::fromLatin1(n), Transportista); };
    // Values are assigned without testing for blanks, so what the carrier lacks replaces what the
    // header held and no data of a previous carrier is mixed in.
    Cabecera->FieldByName(QStringLiteral("NombreTransportista"))->SetAsString(valor("Nombre"));
    Cabecera->FieldByName(QStringLiteral("CIFTransportista"))->SetAsString(valor("CIF"));
    Cabecera->FieldByName(QStringLiteral("MatriculaVehiculo"))->SetAsString(valor("MatriculaVehiculo"));
    Cabecera->FieldByName(QStringLiteral("PermisoCirculacionEspecial"))->SetAsString(valor("PermisoCirculacionEspecial"));
    const QString canal = valor("CanalNotificacion");
    // "0" is the code shown as "Email"; an empty code would leave the channel box blank.
    Cabecera->FieldByName(QStringLiteral("CanalNotificacion"))->SetAsString(canal.isEmpty() ? QStringLiteral("0") : canal);
    Cabecera->FieldByName(QStringLiteral("DireccionNotificacion"))->SetAsString(valor("DireccionNotificacion"));
    Cabecera->FieldByName(QStringLiteral("NombreNotificacion"))->SetAsString(valor("NombreNotificacion"));
}

int NumeroBuscado(const QString &Tabla, bool ConFiltro)
{
    Variant clave;
    if (ConFiltro) {
        if (!fGENEINIC || !fGENEINIC->BuscarRegistroConFiltro) throw ENoDisponible(QStringLiteral("BuscarRegistroConFiltroYDato"));
        ParamBuscar.PosicionActual = QStringLiteral("PorDefecto=");
        clave = fGENEINIC->BuscarRegistroConFiltro(Tabla, 0, QString(), QString());
        // ParamBuscar is shared, so the starting value set above must not stay for a later search.
        // It is cleared only while it still has the prefix, which keeps a position the search may
        // have stored in its place.
        if (ParamBuscar.PosicionActual.startsWith(QLatin1String("PorDefecto="))) ParamBuscar.PosicionActual.clear();
    } else {
        if (!fGENEINIC || !fGENEINIC->BuscarRegistro) throw ENoDisponible(QStringLiteral("BuscarRegistro"));
        clave = fGENEINIC->BuscarRegistro(Tabla, 0, QString());
    }
    if (clave.isNull()) return 0;
    bool esNumero = false;
    // A key such as " 12 " gives 12 and "A12" gives 0. Callers see the same 0 for a cancelled
    // search, so 0 can only mean that nothing was chosen.
    const int numero = ConvertirVariantEnCadena(clave).trimmed().toInt(&esNumero);
    return esNumero ? numero : 0;
}
