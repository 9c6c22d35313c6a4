// TMDFacturacion: the corrective copy of an invoice: new delivery notes and lines that refer
// to the corrected invoice (negated with the goods returned to stock, or repeated without
// stock) and a provisional corrective invoice in FACTURA2 that holds the new lines. The whole
// copy is one unit of work: every new note, its lines and returned goods, the provisional
// invoice and the attachment of the lines stand together or not at all, so that a second
// attempt after a failure makes exactly one copy.
#include "sales/Factmodu.h"

#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/GeneinicValores.h"
#include "genew/modulo/Genemodu.h"
#include "genew/datos/KRMDatabase.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/nucleo/GeneinicRequeridos.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "platform/rtl/Crlf.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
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

// A number of a row read by Registro: its "PuntoDecimal" makes the numbers invariant text.
// A null column reads 0; a value that is not a number stops the copy, naming the field.
double Numero(const QString &Registro, const QString &Nombre)
{
    const QString texto = Valor(Registro, Nombre).trimmed();
    double valor = 0;
    if (!texto.isEmpty() && !TryStrToFloatInvariant(texto, valor))
        throw EConvertError(QStringLiteral("'") + texto + QStringLiteral("' no es un número válido en el campo ") + Nombre);
    return valor;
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

// The copy of one delivery note of the corrected invoice with its lines (and, in the negative
// modality, the entry movements that return their goods). The errors met, each ended by CRLF;
// the new lines as "note/line·" in Copiadas.
QString CopiarAlbaranRectificativo(TMDFacturacion &Facturacion, TModuloDatos &Modulo, int Albaran,
                                   const QList<QPair<int, int>> &Lineas, const QString &Fecha, const QString &Hora,
                                   const QString &Corregida, const QString &ClaveAlbaran, bool Negativa, QString &Copiadas)
{
    const QString textoAlbaran = QString::number(Albaran);
    const int serie = Modulo.GetSerie(Albaran, QString());
    int minimo = 0, maximo = 0;
    Modulo.GetRangoSerie(serie, minimo, maximo);
    const QString origen = QStringLiteral("ALBARAN") + kCRLF
        + Registro(QStringLiteral("SELECT * FROM ALBARAN   WHERE NumeroAlbaran = ") + textoAlbaran);
    int nuevoAlbaran = 0;
    QString error;
    bool copiada = false;
    for (int intento = 1; intento <= kIntentosCopia; ++intento) {
        nuevoAlbaran = serie != 0 ? Escalar(QStringLiteral("SELECT ISNULL(MAX(NumeroAlbaran), 0) + 1   FROM ALBARAN   WHERE NumeroAlbaran >= ")
                                            + QString::number(minimo) + QStringLiteral("    AND NumeroAlbaran <= ")
                                            + QString::number(maximo))
                                         .toInt()
                                  : Escalar(QStringLiteral("SELECT ISNULL(MAX(NumeroAlbaran), 0) + 1   FROM ALBARAN ")).toInt();
        if (serie != 0 && nuevoAlbaran > maximo) return QStringLiteral("Error: La serie del albarán ha agotado su numeración") + kCRLF;
        QStringList cambios{QStringLiteral("ALBARAN"), QStringLiteral("NumeroAlbaran=") + QString::number(nuevoAlbaran),
                            QStringLiteral("Fecha=") + Fecha, QStringLiteral("Hora=") + Hora,
                            QStringLiteral("NumeroFacturaRectificada=") + Corregida, QStringLiteral("ClaveTipoFactura=") + ClaveAlbaran};
        if (Negativa) {
            for (const char *campo : {"ImporteEmbalaje", "ImportePortes", "ImporteAnticipo", "Seguros", "Fletes"})
                cambios << Negado(origen, QString::fromLatin1(campo));
            cambios << QStringLiteral("TipoFacturaRectificativa=Diferencias");
        } else {
            cambios << QStringLiteral("TipoFacturaRectificativa=Sustitucion");
        }
        error = Modulo.DuplicarRegistro(origen, cambios.join(kCRLF));
        if (error.isEmpty()) {
            copiada = true;
            break;
        }
    }
    // The lines of a note whose header could not be copied have no note to go to.
    if (!copiada) return error + kCRLF;

    QString errores;
    QString lineasCopiadas;
    for (const auto &[linea, movimiento] : Lineas) {
        int nuevoMovimiento = 0;
        if (Negativa) {
            const QString mov = Registro(QStringLiteral("SELECT * FROM MOVIMTO   WHERE Numero = ") + QString::number(movimiento));
            if (!mov.isEmpty()) {
                if (!MDAlmacen) throw ENoDisponible(QStringLiteral("TMDAlmacen.InsertarMovimiento"));
                TDateTime fechaMovimiento = 0, horaMovimiento = 0;
                TryStrToDate(Fecha, fechaMovimiento);
                TryStrToDateTime(Hora, horaMovimiento);
                TDateTime caducidad = 0;
                TryStrToDate(Valor(mov, QStringLiteral("FechaCaducidad")), caducidad);
                QString mensaje;
                // A line whose goods could not be returned would be half a copy.
                if (!MDAlmacen->InsertarMovimiento(Valor(mov, QStringLiteral("CodigoArticulo")), fechaMovimiento, horaMovimiento, QStringLiteral("EDV"),
                                                   int(Numero(mov, QStringLiteral("CodigoCuenta"))), Valor(mov, QStringLiteral("CodigoAlmacen")),
                                                   Numero(mov, QStringLiteral("Cantidad")), Numero(mov, QStringLiteral("Precio")),
                                                   Numero(mov, QStringLiteral("Importe")), nuevoAlbaran,
                                                   int(Numero(mov, QStringLiteral("LineaDocumento"))), Valor(mov, QStringLiteral("NumeroLote")),
                                                   caducidad, Valor(mov, QStringLiteral("Version")), Valor(mov, QStringLiteral("Observaciones")),
                                                   Valor(mov, QStringLiteral("Ubicacion")), nuevoMovimiento, mensaje)) {
                    errores += QStringLiteral("Error: ") + mensaje + kCRLF;
                    continue;
                }
            }
        }

        const QString origenLinea = QStringLiteral("LALBARAN") + kCRLF
            + Registro(QStringLiteral("SELECT TOP 1 * FROM LALBARAN   WHERE NumeroAlbaran = ") + textoAlbaran
                       + QStringLiteral("    AND Linea = ") + QString::number(linea));
        QStringList cambios{QStringLiteral("LALBARAN")};
        if (Negativa) {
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
        const QString errorLinea = Modulo.DuplicarRegistro(origenLinea, cambios.join(kCRLF));
        if (errorLinea.isEmpty()) {
            const QString ampliada = Valor(origenLinea, QStringLiteral("DescripcionAmpliada"));
            if (ampliada.contains(QLatin1String("OT:"))) Facturacion.AgregarAlbaranOrdenTrabajo(ampliada, nuevoAlbaran, linea);
            lineasCopiadas += QString::number(nuevoAlbaran) + u'/' + QString::number(linea) + QStringLiteral("·");
        } else {
            errores += errorLinea + kCRLF;
        }
    }
    if (errores.isEmpty()) Copiadas = lineasCopiadas;
    return errores;
}

const QString kCopiaIncompleta = QStringLiteral("Error: ¡ La transacción no ha sido completada ! Inténtelo de nuevo.");

// The unit of work of the whole corrective copy: the caller's when one is open (a copy that
// fails then marks it failed), otherwise one of its own, undone on every way out unless it was
// confirmed.
class UnidadCopia
{
public:
    explicit UnidadCopia(TfGENEINIC &Nucleo)
        : m_nucleo(Nucleo), m_ajena(Nucleo.Database && Nucleo.Database->InTransaction()),
          m_propia(!m_ajena && Nucleo.IniciarTransaccion())
    {
    }
    ~UnidadCopia()
    {
        if (m_confirmada) return;
        if (m_propia) {
            try {
                m_nucleo.FinalizarTransaccionSinCambiosSinConfirmar();
            } catch (const std::exception &) {
            }
        } else if (m_ajena) {
            ErrorEnTransaccion = true;
        }
    }
    UnidadCopia(const UnidadCopia &) = delete;
    UnidadCopia &operator=(const UnidadCopia &) = delete;

    // Open and able to take the copy: an own unit, or the caller's while it has not failed.
    bool Abierta() const { return m_propia || (m_ajena && !ErrorEnTransaccion); }
    // Commits an own unit; false when a step marked it failed or the commit fails (the
    // destructor then undoes it).
    bool Confirmar()
    {
        if (ErrorEnTransaccion) return false;
        if (m_propia && !m_nucleo.FinalizarTransaccion()) return false;
        m_confirmada = true;
        return true;
    }

private:
    TfGENEINIC &m_nucleo;
    bool m_ajena = false;
    bool m_propia = false;
    bool m_confirmada = false;
};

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

    // The invoice's lines grouped by delivery note, in order.
    QList<QPair<int, QList<QPair<int, int>>>> notas; // note, its (line, stock movement)
    for (const QString &fila : lineasFactura.split(kCRLF, Qt::SkipEmptyParts)) {
        const int albaran = fila.section(u'|', 0, 0).toInt();
        if (notas.isEmpty() || notas.last().first != albaran) notas.append(qMakePair(albaran, QList<QPair<int, int>>()));
        notas.last().second.append({fila.section(u'|', 1, 1).toInt(), fila.section(u'|', 2, 2).toInt()});
    }

    // From here on everything is written in one unit of work, ended on every way out.
    UnidadCopia unidad(NucleoRequerido("TfGENEINIC.IniciarTransaccion"));
    if (!unidad.Abierta()) return kCopiaIncompleta + kCRLF;
    QString nuevasLineas;
    for (const auto &[albaran, lineas] : notas) {
        // A note that fails adds its errors and the copy goes on with the next one, so that
        // every error is reported; none of the notes stays then.
        QString errores;
        QString lineasNota;
        try {
            errores = CopiarAlbaranRectificativo(*this, modulo, albaran, lineas, fecha, hora, corregida, claveAlbaran, negativa, lineasNota);
        } catch (const std::exception &e) {
            errores += QStringLiteral("Error: ") + QString::fromUtf8(e.what()) + kCRLF;
        }
        if (errores.isEmpty()) nuevasLineas += lineasNota;
        else resultado += errores;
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
    if (!unidad.Confirmar()) return kCopiaIncompleta + kCRLF;
    return QString::number(numero);
}
