// TMDOdette::ImportarSolicitudOfertaUBLTeskaNet: a customer's UBL RequestForQuotation, read by
// the suite library into name-value blocks, becomes a customer offer "Solicitada" (OFERTA and
// its lines LOFERTA) priced from the customer's conditions, with the document's files stored
// in BLOBTAB as "Entrada-Documento" + position. Header, lines and files are one unit of work:
// any failure leaves no offer and no stored file, and the extracted files on disk.
#include "edi/ODETMODU.h"

#include "edi/ODETMODUImportacionXML.h"
#include "edi/lectura/ValoresEDI.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/FilaInsercion.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiParametros.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/comlib/bcQBX.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/StrConvert.h"
#include "warehouse/Almamodu.h"

#include <QFile>
#include <QFileInfo>

namespace ixml = importacionxml;

namespace {

constexpr int kIntentosCabeceraSolicitud = 3;
constexpr int kLargoDescripcionSolicitud = 40;

struct TFalloSolicitud
{
    QString Motivo;
};

// A date of the document in the regional short form, written as the SQL layer writes a date;
// empty stays empty, anything else that does not read refuses the document.
QString FechaSolicitud(const QString &Nombre, const QString &Valor, TDateTime *Fecha = nullptr)
{
    if (Valor.trimmed().isEmpty()) return QString();
    TDateTime f = 0;
    if (!TryStrToDate(Valor.trimmed(), f))
        throw TFalloSolicitud{QStringLiteral("El valor de ") + Nombre + QStringLiteral(" no es una fecha: ") + Valor};
    if (Fecha) *Fecha = f;
    return FormatDateTime(QStringLiteral("yyyymmdd"), f);
}

} // namespace

int TMDOdette::ImportarSolicitudOfertaUBLTeskaNet(const QString &FicheroTeskaNetXML, int NumeroOferta, QString &Problemas)
{
    Problemas.clear();
    if (!MDAlmacen) throw ENoDisponible(QStringLiteral("TMDAlmacen.MirarEspecificacionRangoCliente"));
    QString cabecera, lineas, adjuntos;
    {
        TbcQBX qbx;
        const QString r = qbx.ImportarDocumentoSolicitudOfertaUBL(FicheroTeskaNetXML, cabecera, lineas, adjuntos);
        if (r.startsWith(QLatin1String("Error:"))) {
            Problemas = r + ixml::kSalto;
            return 0;
        }
    }
    // A header value's line breaks stand as "·" in its block.
    const auto valor = [](const QString &Nombre, const QString &Lista) {
        return ObtenerValorParametro(Nombre, Lista).replace(QStringLiteral("\u00B7"), QStringLiteral("\r\n"));
    };
    const QString cif = valor(QStringLiteral("CIF"), cabecera).trimmed();
    if (cif.isEmpty()) {
        Problemas = QStringLiteral("El archivo XML no tiene el CIF/NIF definido.") + ixml::kSalto;
        return 0;
    }
    const QStringList filasLineas = lineas.split(ixml::kSalto, Qt::SkipEmptyParts);
    const QStringList archivos = adjuntos.split(ixml::kSalto, Qt::SkipEmptyParts);
    const QString suReferencia = valor(QStringLiteral("NumeroSolicitud"), cabecera).trimmed();
    const auto sqlCliente = [](const QString &c) {
        return QStringLiteral("SELECT TOP 1 Codigo, Nombre, CodigoFPago, CodigoAgente, CodigoMoneda, CodigoResponsableCuenta "
                              "FROM CLIENTE   WHERE CIF = ") +
               Entrecomillar(c) + QStringLiteral("  ORDER BY Codigo");
    };
    QString cliente = ixml::PrimerValor(sqlCliente(cif));
    if (cliente.isEmpty() && cif.size() > 2) cliente = ixml::PrimerValor(sqlCliente(cif.mid(2)));
    const QStringList c = cliente.split(u'|');
    const QString codigoCliente = c.value(0).trimmed();
    const int clienteNumero = ixml::NumeroEntero(codigoCliente);
    if (codigoCliente.isEmpty()) Problemas += QStringLiteral("No existe ningún cliente con el CIF/NIF ") + cif + ixml::kSalto;
    const QString direccion =
        ixml::PrimerValor(QStringLiteral("SELECT TOP 1 CodigoDireccion FROM DIRCCION   WHERE Direccion = ") +
                          Entrecomillar(valor(QStringLiteral("DIRCCION_Direccion"), cabecera)) +
                          QStringLiteral("  AND CodigoCliente = ") + Entrecomillar(codigoCliente) + QStringLiteral("  AND Tipo = ") +
                          Entrecomillar(QStringLiteral("Envio")) + QStringLiteral("  ORDER BY CodigoDireccion"))
            .trimmed();
    const QString transporte = ixml::PrimerValor(QStringLiteral("SELECT TOP 1 Codigo FROM TRANSPRT   WHERE Nombre = ") +
                                                 Entrecomillar(valor(QStringLiteral("TRANSPRT_Nombre"), cabecera)) +
                                                 QStringLiteral("  ORDER BY Codigo"))
                                   .trimmed();

    if (!fGENEINIC) throw ENoDisponible(QStringLiteral("TfGENEINIC.IniciarTransaccion"));
    if (TransaccionEnCurso || !fGENEINIC->IniciarTransaccion()) {
        Problemas += QStringLiteral("Error: No ha sido posible iniciar la importación de la solicitud.") + ixml::kSalto;
        return 0;
    }
    int numero = NumeroOferta;
    QStringList guardados;
    try {
        TDateTime fechaSolicitud = 0;
        const QString fecha = FechaSolicitud(QStringLiteral("Fecha"), valor(QStringLiteral("Fecha"), cabecera), &fechaSolicitud);
        const QString limite = FechaSolicitud(QStringLiteral("FechaLimite"), valor(QStringLiteral("FechaLimite"), cabecera));
        const QString hoy = FormatDateTime(QStringLiteral("yyyymmdd"), Date());
        bool escrita = false;
        for (int intento = 0; intento < kIntentosCabeceraSolicitud && !escrita; ++intento) {
            // An offer without a given number takes the next one under the table's lock.
            if (NumeroOferta == 0)
                numero = ixml::NumeroEntero(
                             ixml::PrimerValor(QStringLiteral("SELECT MAX(NumeroOferta) FROM OFERTA WITH(UPDLOCK, HOLDLOCK)"))) +
                         1;
            TFilaInsercion fila(QStringLiteral("OFERTA"));
            fila.Par(QStringLiteral("NumeroOferta"), QString::number(numero));
            fila.Par(QStringLiteral("FechaSolicitud"), fecha);
            fila.Par(QStringLiteral("FechaOferta"), hoy);
            fila.Par(QStringLiteral("FechaValidez"), limite);
            fila.Par(QStringLiteral("PlazoEntrega"), valor(QStringLiteral("PlazoEntrega"), cabecera));
            fila.Par(QStringLiteral("CodigoCliente"), codigoCliente);
            fila.Par(QStringLiteral("CodigoDireccionEnvio"), direccion);
            fila.Par(QStringLiteral("Nombre"), c.value(1).trimmed());
            for (const char *k : {"RazonSocial", "Direccion", "CodigoPostal", "Poblacion", "Provincia", "Pais", "PersonaContacto"})
                fila.Par(QLatin1String(k), valor(QLatin1String(k), cabecera));
            fila.Par(QStringLiteral("SuReferencia"), suReferencia);
            fila.Par(QStringLiteral("CodigoFPago"), c.value(2).trimmed());
            fila.Par(QStringLiteral("CodigoAgente"), c.value(3).trimmed());
            fila.Par(QStringLiteral("CodigoMoneda"), c.value(4).trimmed());
            fila.Par(QStringLiteral("Cambio"), QStringLiteral("1"));
            fila.Par(QStringLiteral("EstadoGlobal"), QStringLiteral("Solicitada"));
            fila.Par(QStringLiteral("CodigoTransporte"), transporte);
            fila.Par(QStringLiteral("TipoPortes"), valor(QStringLiteral("TipoPortes"), cabecera));
            fila.Par(QStringLiteral("Observaciones"), valor(QStringLiteral("Observaciones"), cabecera));
            fila.Par(QStringLiteral("CodigoResponsableCuenta"), c.value(5).trimmed());
            escrita = TModuloDatos::InsertSQL(fila, QStringLiteral("Database"), QString()) &&
                      !ErrorEnTransaccion;
        }
        const QString n = QString::number(numero);
        if (!escrita) throw TFalloSolicitud{QStringLiteral("No ha sido posible grabar la oferta N.") + n};

        const auto guardar = [&](const QString &Clave, const QString &Tabla, const QString &ClaveTabla) {
            const QString noGuardado = ixml::GuardarArchivosEntrada(archivos, Clave, Tabla, ClaveTabla, guardados);
            if (!noGuardado.isEmpty()) throw TFalloSolicitud{QStringLiteral("No ha sido posible guardar el archivo ") + noGuardado};
        };
        if (!suReferencia.isEmpty()) guardar(suReferencia, QStringLiteral("OFERTA"), n);

        const QString cantidadTexto = valor(QStringLiteral("CantidadLineas"), cabecera).trimmed();
        bool okCantidad = cantidadTexto.isEmpty();
        const int cantidadLineas = cantidadTexto.isEmpty() ? 0 : cantidadTexto.toInt(&okCantidad);
        if (!okCantidad || cantidadLineas < 0)
            throw TFalloSolicitud{QStringLiteral("El valor de CantidadLineas no es un número entero: ") + cantidadTexto};
        const auto real = [](const QString &t) { return ConvertirTextoEnReal(t, QStringLiteral("PuntoDecimal")); };
        for (int i = 1; i <= cantidadLineas; ++i) {
            QString l = filasLineas.value(i - 1);
            l.replace(QStringLiteral("\u00B7"), ixml::kSalto);
            // Each line starts with nothing of its own: no article, description, price or discounts.
            QString articulo, descripcion, ampliada, precio, dto1, dto2, dto3;
            const QString codigo = valor(QStringLiteral("CodigoArticulo"), l).trimmed();
            const QString suCodigo = valor(QStringLiteral("CLIEARTI_CodigoAlternativo"), l).trimmed();
            if (!codigo.isEmpty()) {
                articulo = ixml::PrimerValor(QStringLiteral("SELECT Codigo FROM ARTICULO WHERE Codigo = ") + Entrecomillar(codigo)).trimmed();
                descripcion = ixml::PrimerValor(QStringLiteral("SELECT Descripcion FROM ARTICULO WHERE Codigo = ") + Entrecomillar(codigo));
                ampliada = ixml::PrimerValor(QStringLiteral("SELECT DescripcionAmpliada FROM ARTICULO WHERE Codigo = ") +
                                             Entrecomillar(codigo));
            }
            if (articulo.isEmpty() && !suCodigo.isEmpty()) {
                const QString donde =
                    Entrecomillar(codigoCliente) + QStringLiteral("    AND CodigoAlternativo = ") + Entrecomillar(suCodigo);
                articulo = ixml::PrimerValor(QStringLiteral("SELECT MIN(CodigoArticulo) FROM CLIEARTI   WHERE CodigoCliente = ") + donde)
                               .trimmed();
                descripcion = ixml::PrimerValor(QStringLiteral("SELECT Descripcion FROM CLIEARTI   WHERE CodigoCliente = ") + donde);
                ampliada = ixml::PrimerValor(QStringLiteral("SELECT DescripcionAmpliada FROM CLIEARTI   WHERE CodigoCliente = ") + donde);
                if (articulo.isEmpty()) {
                    // The customer's code no article answers: named in the description.
                    descripcion = QStringLiteral("[Ref:") + suCodigo + QStringLiteral("] ") + valor(QStringLiteral("Descripcion"), l);
                    ampliada.clear();
                    if (descripcion.size() > kLargoDescripcionSolicitud) {
                        ampliada = QStringLiteral("++") + descripcion.mid(kLargoDescripcionSolicitud);
                        descripcion = descripcion.left(kLargoDescripcionSolicitud);
                    }
                    ampliada += ixml::kSalto + valor(QStringLiteral("DescripcionAmpliada"), l);
                }
            }
            const QString textoCantidad = valor(QStringLiteral("Cantidad"), l);
            if (!NumeroEDI(textoCantidad))
                throw TFalloSolicitud{QStringLiteral("El valor de Cantidad de la línea ") + QString::number(i)
                                      + QStringLiteral(" no es un número: ") + textoCantidad};
            const QString cantidad = ixml::NumeroSQL(textoCantidad);
            if (!articulo.isEmpty() && clienteNumero != 0) {
                const Variant r = MDAlmacen->MirarEspecificacionRangoCliente(clienteNumero, articulo, fechaSolicitud, real(cantidad), 1);
                if (r.isArray()) {
                    precio = ixml::NumeroSQL(ConvertirVariantEnCadena(r[0]));
                    dto1 = ixml::NumeroSQL(ConvertirVariantEnCadena(r[1]));
                    dto2 = ixml::NumeroSQL(ConvertirVariantEnCadena(r[2]));
                    dto3 = ixml::NumeroSQL(ConvertirVariantEnCadena(r[3]));
                }
            }
            if (descripcion.isEmpty()) descripcion = valor(QStringLiteral("Descripcion"), l).left(kLargoDescripcionSolicitud);
            if (ampliada.isEmpty()) ampliada = valor(QStringLiteral("DescripcionAmpliada"), l);
            const double importe = MDAlmacen->CalculaImporteLinea(real(cantidad), real(precio), real(dto1), real(dto2), real(dto3),
                                                                  ixml::NumeroEntero(c.value(4)));
            const bool conArticulo = !articulo.isEmpty();
            const double iva = conArticulo ? MDAlmacen->PorcentajeIVAVenta(clienteNumero, articulo, QString()) : 0;
            const double rgo = conArticulo ? MDAlmacen->PorcentajeRgoVenta(clienteNumero, articulo, QString()) : 0;
            const QString posicion = QString::number(i);
            TFilaInsercion fila(QStringLiteral("LOFERTA"));
            fila.Par(QStringLiteral("NumeroOferta"), n);
            fila.Par(QStringLiteral("Linea"), posicion);
            fila.Par(QStringLiteral("FechaOferta"), hoy);
            fila.Par(QStringLiteral("CodigoCliente"), codigoCliente);
            fila.Par(QStringLiteral("FechaSolicitud"), fecha);
            fila.Par(QStringLiteral("CodigoArticulo"), articulo);
            fila.Par(QStringLiteral("Descripcion"), descripcion);
            fila.Par(QStringLiteral("DescripcionAmpliada"), ampliada);
            fila.Par(QStringLiteral("Cantidad"), cantidad);
            fila.Par(QStringLiteral("Precio"), ixml::NumeroSQL(precio));
            fila.Par(QStringLiteral("Dto1"), ixml::NumeroSQL(dto1));
            fila.Par(QStringLiteral("Dto2"), ixml::NumeroSQL(dto2));
            fila.Par(QStringLiteral("Dto3"), ixml::NumeroSQL(dto3));
            fila.Par(QStringLiteral("Importe"), ixml::NumeroSQL(FloatToStr(importe)));
            fila.Par(QStringLiteral("PorcentajeIVA"), ixml::NumeroSQL(FloatToStr(iva)));
            fila.Par(QStringLiteral("PorcentajeRgo"), ixml::NumeroSQL(FloatToStr(rgo)));
            fila.Par(QStringLiteral("FechaEntrega"),
                      FechaSolicitud(QStringLiteral("FechaEntrega"), valor(QStringLiteral("FechaEntrega"), l)));
            fila.Par(QStringLiteral("Estado"), QStringLiteral("Solicitada"));
            fila.Par(QStringLiteral("Version"), valor(QStringLiteral("Version"), l));
            if (!TModuloDatos::InsertSQL(fila, QStringLiteral("Database"), QString()) ||
                ErrorEnTransaccion)
                throw TFalloSolicitud{QStringLiteral("No ha sido posible grabar la línea ") + posicion +
                                      QStringLiteral(" de la oferta N.") + n};
            if (!suReferencia.isEmpty())
                guardar(suReferencia + u'|' + valor(QStringLiteral("Linea"), l).trimmed(), QStringLiteral("LOFERTA"), n + u'|' + posicion);
        }
        if (ErrorEnTransaccion || !fGENEINIC->FinalizarTransaccion())
            throw TFalloSolicitud{QStringLiteral("No ha sido posible grabar la oferta N.") + n};
    } catch (const TFalloSolicitud &f) {
        if (TransaccionEnCurso) fGENEINIC->FinalizarTransaccionSinCambiosSinConfirmar();
        Problemas += QStringLiteral("Error: ") + f.Motivo + ixml::kSalto;
        return 0;
    } catch (...) {
        if (TransaccionEnCurso) fGENEINIC->FinalizarTransaccionSinCambiosSinConfirmar();
        throw;
    }
    // Only the files now stored with the offer leave the disk.
    for (const QString &g : guardados) QFile::remove(g);
    return numero;
}
