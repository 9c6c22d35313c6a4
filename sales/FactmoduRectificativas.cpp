// TMDFacturacion: the corrective copy of an invoice: new delivery notes and lines that refer
// to the corrected invoice (negated with the goods returned to stock, or repeated without
// stock) and a provisional corrective invoice in FACTURA2 that holds the new lines.
#include "sales/Factmodu.h"

#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/GeneinicRequeridos.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "platform/rtl/Crlf.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/StrConvert.h"
#include "platform/rtl/StringList.h"
#include "warehouse/Almamodu.h"

namespace {

// Header copies are tried with a fresh number this many times before their error is reported.
constexpr int kIntentosCopia = 1001;

// One row as "name=value" lines, "·" turned into CRLF; empty when there is none.
QString Registro(const QString &Sentencia)
{
    bool fallida = false;
    QString texto = TModuloDatos::EjecutarSentenciaSQL(Sentencia, QStringLiteral("Database"),
                                                       QStringLiteral("FormatoINI,PuntoDecimal,rowguidOFF,Silenciosa"), fallida);
    if (fallida) return QString();
    texto = texto.trimmed();
    texto.replace(QStringLiteral("·"), kCRLF);
    return texto;
}

QString Valor(const QString &Registro, const QString &Nombre)
{
    TStringList lista;
    lista.setText(Registro);
    return lista.Values(Nombre);
}

double Numero(const QString &Registro, const QString &Nombre)
{
    return Valor(Registro, Nombre).toDouble();
}

// "-" followed by the value negated: a negative source amount becomes positive.
QString Negado(const QString &Registro, const QString &Nombre)
{
    return Nombre + QStringLiteral("=") + QString::number(-Numero(Registro, Nombre), 'g', 15);
}

// The first value of a statement's first row.
QString Escalar(const QString &Sentencia)
{
    bool fallida = false;
    const QString texto = TModuloDatos::EjecutarSentenciaSQL(Sentencia, QStringLiteral("Database"), QStringLiteral("Silenciosa"), fallida);
    return fallida ? QString() : texto.section(kCRLF, 0, 0).section(u'|', 0, 0).trimmed();
}

} // namespace

QString TMDFacturacion::GenerarFacturaProvisionalRectificativa(int NumeroFactura, const QString &Datos, const QString &Opciones)
{
    TModuloDatos &modulo = ModuloDatosRequerido("TModuloDatos.DuplicarRegistro");
    QString resultado;
    TStringList datos, opciones;
    datos.setText(Datos);
    opciones.setText(Opciones);
    const QString fecha = datos.Values(QStringLiteral("Fecha"));
    QString hora = generuti::FechaCeroSQL();
    hora.replace(QStringLiteral("00:00:00"), datos.Values(QStringLiteral("Hora")));
    const int serieFactura = datos.Values(QStringLiteral("Serie")).trimmed().toInt();
    const bool negativa = opciones.Values(QStringLiteral("Modalidad")).contains(QLatin1String("Negativa"));
    const QString corregida = QString::number(NumeroFactura);

    const QString funcionCorregida = Escalar(QStringLiteral("SELECT Funcion FROM SERIE WHERE Codigo = ")
                                             + QString::number(modulo.GetSerie(NumeroFactura, QString())));
    const QString claveAlbaran = funcionCorregida == QLatin1String("Facturas Simplificadas") ? QStringLiteral("R5") : QStringLiteral("R1");

    bool fallida = false;
    const QString lineasFactura = TModuloDatos::EjecutarSentenciaSQL(
        QStringLiteral("SELECT NumeroAlbaran, Linea, NumeroMovimiento   FROM LALBARAN   WHERE NumeroFactura = ") + corregida
            + QStringLiteral("  ORDER BY NumeroAlbaran, Linea"),
        QStringLiteral("Database"), QStringLiteral("Silenciosa"), fallida);
    if (fallida) return QStringLiteral("Error: ") + lineasFactura + kCRLF;

    QString nuevasLineas;
    int anterior = 0;
    bool hayAnterior = false;
    int nuevoAlbaran = 0;
    bool cabeceraCopiada = false;
    for (const QString &fila : lineasFactura.split(kCRLF, Qt::SkipEmptyParts)) {
        const int albaran = fila.section(u'|', 0, 0).toInt();
        const int linea = fila.section(u'|', 1, 1).toInt();
        const int movimiento = fila.section(u'|', 2, 2).toInt();
        const QString textoAlbaran = QString::number(albaran);

        if (!hayAnterior || albaran != anterior) {
            const int serie = modulo.GetSerie(albaran, QString());
            int minimo = 0, maximo = 0;
            modulo.GetRangoSerie(serie, minimo, maximo);
            const QString origen = QStringLiteral("ALBARAN") + kCRLF
                + Registro(QStringLiteral("SELECT * FROM ALBARAN   WHERE NumeroAlbaran = ") + textoAlbaran);
            cabeceraCopiada = false;
            QString error;
            for (int intento = 1; intento <= kIntentosCopia; ++intento) {
                nuevoAlbaran = serie != 0 ? Escalar(QStringLiteral("SELECT ISNULL(MAX(NumeroAlbaran), 0) + 1   FROM ALBARAN   WHERE NumeroAlbaran >= ")
                                                    + QString::number(minimo) + QStringLiteral("    AND NumeroAlbaran <= ")
                                                    + QString::number(maximo))
                                                 .toInt()
                                          : Escalar(QStringLiteral("SELECT ISNULL(MAX(NumeroAlbaran), 0) + 1   FROM ALBARAN ")).toInt();
                if (serie != 0 && nuevoAlbaran > maximo) {
                    resultado += QStringLiteral("Error: La serie del albarán ha agotado su numeración") + kCRLF;
                    error.clear();
                    break;
                }
                QStringList cambios{QStringLiteral("ALBARAN"), QStringLiteral("NumeroAlbaran=") + QString::number(nuevoAlbaran),
                                    QStringLiteral("Fecha=") + fecha, QStringLiteral("Hora=") + hora,
                                    QStringLiteral("NumeroFacturaRectificada=") + corregida, QStringLiteral("ClaveTipoFactura=") + claveAlbaran};
                if (negativa) {
                    for (const char *campo : {"ImporteEmbalaje", "ImportePortes", "ImporteAnticipo", "Seguros", "Fletes"})
                        cambios << Negado(origen, QString::fromLatin1(campo));
                    cambios << QStringLiteral("TipoFacturaRectificativa=Diferencias");
                } else {
                    cambios << QStringLiteral("TipoFacturaRectificativa=Sustitucion");
                }
                error = modulo.DuplicarRegistro(origen, cambios.join(kCRLF));
                if (error.isEmpty()) {
                    cabeceraCopiada = true;
                    break;
                }
            }
            if (!cabeceraCopiada && !error.isEmpty()) resultado += error + kCRLF;
        }
        anterior = albaran;
        hayAnterior = true;
        // The lines of a note whose header could not be copied have no note to go to.
        if (!cabeceraCopiada) continue;

        int nuevoMovimiento = 0;
        if (negativa) {
            const QString mov = Registro(QStringLiteral("SELECT * FROM MOVIMTO   WHERE Numero = ") + QString::number(movimiento));
            if (!mov.isEmpty()) {
                if (!MDAlmacen) throw ENoDisponible(QStringLiteral("TMDAlmacen.InsertarMovimiento"));
                TDateTime fechaMovimiento = 0, horaMovimiento = 0;
                TryStrToDate(fecha, fechaMovimiento);
                TryStrToDateTime(hora, horaMovimiento);
                TDateTime caducidad = 0;
                TryStrToDate(Valor(mov, QStringLiteral("FechaCaducidad")), caducidad);
                QString mensaje;
                MDAlmacen->InsertarMovimiento(Valor(mov, QStringLiteral("CodigoArticulo")), fechaMovimiento, horaMovimiento, QStringLiteral("EDV"),
                                              int(Numero(mov, QStringLiteral("CodigoCuenta"))), Valor(mov, QStringLiteral("CodigoAlmacen")),
                                              Numero(mov, QStringLiteral("Cantidad")), Numero(mov, QStringLiteral("Precio")),
                                              Numero(mov, QStringLiteral("Importe")), nuevoAlbaran,
                                              int(Numero(mov, QStringLiteral("LineaDocumento"))), Valor(mov, QStringLiteral("NumeroLote")),
                                              caducidad, Valor(mov, QStringLiteral("Version")), Valor(mov, QStringLiteral("Observaciones")),
                                              Valor(mov, QStringLiteral("Ubicacion")), nuevoMovimiento, mensaje);
            }
        }

        const QString origenLinea = QStringLiteral("LALBARAN") + kCRLF
            + Registro(QStringLiteral("SELECT TOP 1 * FROM LALBARAN   WHERE NumeroAlbaran = ") + textoAlbaran
                       + QStringLiteral("    AND Linea = ") + QString::number(linea));
        QStringList cambios{QStringLiteral("LALBARAN")};
        if (negativa) {
            cambios << QStringLiteral("NumeroAlbaran=") + QString::number(nuevoAlbaran) << QStringLiteral("NumeroFactura=0")
                    << Negado(origenLinea, QStringLiteral("Cantidad")) << Negado(origenLinea, QStringLiteral("Cantidad2"))
                    << Negado(origenLinea, QStringLiteral("Importe"))
                    << QStringLiteral("NumeroMovimiento=") + QString::number(nuevoMovimiento) << QStringLiteral("NumeroMovimientoEntrada=0");
            if (Valor(origenLinea, QStringLiteral("TipoComision")).contains(QLatin1String("Importe")))
                cambios << Negado(origenLinea, QStringLiteral("Comision"));
        } else {
            cambios << QStringLiteral("CodigoArticulo=") << QStringLiteral("NumeroAlbaran=") + QString::number(nuevoAlbaran)
                    << QStringLiteral("NumeroFactura=0") << QStringLiteral("NumeroMovimiento=0") << QStringLiteral("NumeroMovimientoEntrada=0");
        }
        const QString error = modulo.DuplicarRegistro(origenLinea, cambios.join(kCRLF));
        if (error.isEmpty()) {
            const QString ampliada = Valor(origenLinea, QStringLiteral("DescripcionAmpliada"));
            if (ampliada.contains(QLatin1String("OT:"))) AgregarAlbaranOrdenTrabajo(ampliada, nuevoAlbaran, linea);
            nuevasLineas += QString::number(nuevoAlbaran) + u'/' + QString::number(linea) + QStringLiteral("·");
        } else {
            resultado += error + kCRLF;
        }
    }

    // The provisional corrective invoice; none when the copies already failed, so that no
    // corrective invoice without lines is left.
    if (!resultado.isEmpty()) return resultado;
    const QString origenFactura = QStringLiteral("FACTURA") + kCRLF
        + Registro(QStringLiteral("SELECT * FROM FACTURA   WHERE NumeroFactura = ") + corregida);
    int numero = 0;
    QString error;
    bool copiada = false;
    for (int intento = 1; intento <= kIntentosCopia; ++intento) {
        numero = SiguienteFacturaDisponible(serieFactura, QStringLiteral("Provisional"));
        if (numero == -1) {
            resultado += QStringLiteral("Error: No se ha podido determinar un número de factura para la serie ")
                       + QString::number(serieFactura) + u'.' + kCRLF;
            error.clear();
            break;
        }
        int anio = 0, mes = 0, dia = 0;
        DecodeDate(Date(), anio, mes, dia);
        QStringList cambios{QStringLiteral("FACTURA2"),
                            QStringLiteral("NumeroFactura=") + QString::number(numero),
                            QStringLiteral("NumeroFacturaRectificada=") + corregida,
                            QStringLiteral("ClaveTipoFactura=R1"),
                            QStringLiteral("Fecha=") + fecha,
                            QStringLiteral("Hora=") + hora,
                            QStringLiteral("EnviadaEMail=NO"),
                            QStringLiteral("Contabilizada=NO"),
                            QStringLiteral("ContabilizadaComisiones=NO"),
                            QStringLiteral("Situacion="),
                            QStringLiteral("NumeroFacturaAuxiliar="),
                            QStringLiteral("NumeroFacturaAnterior=0"),
                            QStringLiteral("SituacionTBAI="),
                            QStringLiteral("FirmaFactura="),
                            QStringLiteral("Validada=NO"),
                            QStringLiteral("FechaInicioPeriodo=") + generuti::FechaEnFormatoSQL(EncodeDate(anio, 1, 1), false),
                            QStringLiteral("FechaFinalPeriodo=") + generuti::FechaEnFormatoSQL(Date(), false)};
        if (negativa) {
            cambios << QStringLiteral("TipoFacturaRectificativa=Diferencias");
            for (const char *campo :
                 {"ImporteBruto", "ImporteDtoPPago", "ImporteRgoFinanciacion", "ImporteDtoComercial", "ImporteDtoEspecial", "ImporteEmbalaje",
                  "ImportePortes", "ImporteAnticipo", "BaseImponible1", "BaseImponible2", "BaseImponible3", "ImporteIVA1", "ImporteIVA2",
                  "ImporteIVA3", "ImporteRgo1", "ImporteRgo2", "ImporteRgo3", "TotalFactura", "Seguros", "Fletes", "ImporteRetencionIRPF"})
                cambios << Negado(origenFactura, QString::fromLatin1(campo));
        } else {
            cambios << QStringLiteral("TipoFacturaRectificativa=Sustitucion");
        }
        error = modulo.DuplicarRegistro(origenFactura, cambios.join(kCRLF));
        if (error.isEmpty()) {
            copiada = true;
            break;
        }
    }
    if (!copiada && !error.isEmpty()) resultado += error + kCRLF;

    if (!resultado.isEmpty()) return resultado;
    QString lista = nuevasLineas;
    lista.replace(QStringLiteral("·"), kCRLF);
    const QString actualizacion = TModuloDatos::EjecutarSentenciaSQL(
        QStringLiteral("UPDATE LALBARAN   SET NumeroFacturaProvisional = ") + QString::number(numero) + kCRLF
            + QStringLiteral("  WHERE CAST(NumeroAlbaran AS VARCHAR) + '/' + CAST(Linea AS VARCHAR) ") + QStringLiteral("        IN (")
            + GetClausulaINLineasAlbaran(lista) + u')',
        QStringLiteral("Database"), QStringLiteral("Silenciosa"), fallida);
    if (fallida) return QStringLiteral("Error: ") + actualizacion + kCRLF;
    return QString::number(numero);
}
