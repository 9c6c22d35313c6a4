// TMDOdette::ImportarMensajeXML: a customer's delivery schedule as an XML file, one message for
// one article, read by the configuration's instructions, which name the elements holding each
// field. The schedule's quantities and dates pair by position; each pair is stored once.
#include "edi/ODETMODU.h"

#include "edi/ODETMODULectorInstrucciones.h"
#include "edi/ODETMODX.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/modulo/Genemodu.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiConversiones.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatDateTime.h"
#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/StrConvert.h"

QString TMDOdette::ImportarMensajeXML(const QString &CodigoConfiguracionEDI, const QString &NombreFicheroMensaje,
                                     const QString &CodigoCliente)
{
    if (MetodoExtImplementado(QStringLiteral("ImportarMensajeXML")))
        return MDOdetteExt->ImportarMensajeXML(CodigoConfiguracionEDI, NombreFicheroMensaje, CodigoCliente);
    if (!fGENEINIC) throw ENoDisponible(QStringLiteral("TfGENEINIC.GetValorAtributoXML"));
    const QString titulo = QStringLiteral("Importendo Mensaje XML");
    MostrarProgreso(QStringLiteral("ON"), titulo, QStringLiteral("Generando..."), QString());
    struct Cierre
    {
        const QString &titulo;
        ~Cierre() { MostrarProgreso(QStringLiteral("OFF"), titulo, QString(), QString()); }
    } cierre{titulo};
    const QString avisoVacio = QStringLiteral("¡ No se ha generado ningún mensaje (Cantidades = 0)!");

    QStringList lineas;
    QString motivo;
    if (!LeerLineasMensaje(NombreFicheroMensaje, lineas, motivo)) {
        MensajeSegunSilencio(motivo);
        return QString();
    }
    QString xml = lineas.join(QStringLiteral("\n"));
    QString instrucciones = MemoEDI(QStringLiteral("SELECT Instrucciones FROM CFGEDI WHERE Codigo = ") + Entrecomillar(CodigoConfiguracionEDI));
    instrucciones.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));

    QString atributo, numeroMensaje, fechaMensaje, formato, alternativo, ean, suPedido, punto, resultado;
    QStringList numeros, cantidades, fechas;
    int repeticiones = 0, ultimoAlbaran = 0;
    double cantidadUltimoAlbaran = 0;
    TDateTime fechaUltimoAlbaran = 0;
    const auto valor = [&](const QString &elemento) {
        return fGENEINIC->GetValorAtributoXML(QString(), xml, elemento,
                                              atributo.isEmpty() ? QStringLiteral("Texto") : atributo, QString(), QString(), 0);
    };
    static const QStringList secciones{QStringLiteral("[SISTEMA]"),        QStringLiteral("[CABECERA]"),
                                       QStringLiteral("[LINEAS_CABECERA]"), QStringLiteral("[LINEAS_LINEAS]"),
                                       QStringLiteral("[LINEAS_PIE]"),      QStringLiteral("[LINEAS]")};
    QString seccion;
    try {
        for (QString linea : instrucciones.split(u'\n')) {
            linea = linea.trimmed();
            if (linea.isEmpty()) continue;
            if (linea.startsWith(u'[')) {
                if (secciones.contains(linea)) seccion = linea.mid(1, linea.size() - 2);
                continue;
            }
            const qsizetype igual = linea.indexOf(u'=');
            if (igual <= 0) continue;
            const QString campo = linea.left(igual).trimmed(), elemento = linea.mid(igual + 1).trimmed();
            if (elemento.isEmpty() && seccion != QLatin1String("LINEAS_PIE")) continue;
            if (seccion == QLatin1String("SISTEMA")) {
                if (campo == QLatin1String("TipoAtributo")) {
                    atributo = elemento == QLatin1String("Texto") ? QString() : elemento;
                } else if (campo == QLatin1String("Repeticion")) {
                    const QString abre = u'<' + elemento + (atributo.isEmpty() ? QStringLiteral(">") : QStringLiteral(" "));
                    const QString cierra = QStringLiteral("</") + elemento + (atributo.isEmpty() ? QStringLiteral(">") : QStringLiteral(" "));
                    repeticiones = 0;
                    for (int n = 1;; ++n) {
                        const qsizetype i = xml.indexOf(abre);
                        if (i < 0) break;
                        xml.replace(i, abre.size(), u'<' + elemento + QString::number(n) + abre.right(1));
                        const qsizetype j = xml.indexOf(cierra);
                        if (j >= 0) xml.replace(j, cierra.size(), QStringLiteral("</") + elemento + QString::number(n) + cierra.right(1));
                        repeticiones = n;
                    }
                }
            } else if (seccion == QLatin1String("CABECERA")) {
                const QString v = valor(elemento);
                if (campo == QLatin1String("NumeroMensaje")) {
                    numeroMensaje = ComprobarNumeroMensajeOcupado(v);
                    if (!numeroMensaje.isEmpty()) numeros << numeroMensaje;
                } else if (campo == QLatin1String("FechaMensaje")) {
                    const TDateTime f = FechaMensajeEDI(v);
                    fechaMensaje = f == 0 ? QString() : DateToStr(f);
                } else if (campo == QLatin1String("FormatoMensaje")) {
                    formato = v;
                }
            } else if (seccion == QLatin1String("LINEAS_CABECERA")) {
                const QString v = valor(elemento);
                if (campo == QLatin1String("CodigoAlternativo")) alternativo = v;
                else if (campo == QLatin1String("CodigoEAN")) ean = v;
                else if (campo == QLatin1String("SuPedido")) suPedido = v;
                else if (campo == QLatin1String("PuntoDescarga")) punto = v;
                else if (campo == QLatin1String("UltimoAlbaran")) ultimoAlbaran = StrToIntDef(v.trimmed(), 0);
                else if (campo == QLatin1String("CantidadUltimoAlbaran")) cantidadUltimoAlbaran = NumeroMensajeEDI(v);
                else if (campo == QLatin1String("FechaUltimoAlbaran")) fechaUltimoAlbaran = FechaMensajeEDI(v);
            } else if (seccion == QLatin1String("LINEAS_LINEAS")) {
                for (int n = 1; n <= repeticiones; ++n) {
                    const QString v = valor(elemento + QString::number(n));
                    if (campo == QLatin1String("Cantidad")) cantidades << v;
                    else if (campo == QLatin1String("FechaEntrega")) fechas << v;
                }
            } else if (seccion == QLatin1String("LINEAS_PIE")) {
                // Each schedule line is stored once, whatever the number of footer instructions.
                if (cantidades.size() > fechas.size())
                    MensajeSegunSilencio(QStringLiteral("El mensaje ") + numeroMensaje + QStringLiteral(" tiene ")
                                         + QString::number(cantidades.size() - fechas.size())
                                         + QStringLiteral(" cantidades sin fecha de entrega, que no se importan"));
                for (qsizetype i = 0; i < qMin(cantidades.size(), fechas.size()); ++i) {
                    const double cantidad = NumeroMensajeEDI(cantidades[i]);
                    const TDateTime fecha = FechaMensajeEDI(fechas[i]);
                    if (cantidad == 0 || fecha == 0 || numeroMensaje.isEmpty()) continue;
                    GrabarLineaDELINS(NombreFicheroMensaje, numeroMensaje, CodigoCliente, fechaMensaje, formato, punto, suPedido,
                                      alternativo, ean, QString(), QString(), QString(), ultimoAlbaran, cantidad,
                                      cantidadUltimoAlbaran, 0, fecha, fechaUltimoAlbaran);
                    MostrarProgreso(QString(), QString(),
                                    QStringLiteral("Grabando linea de mensaje ") + numeroMensaje + QStringLiteral(" - ") + alternativo
                                        + QStringLiteral(" - ") + FloatToStr(cantidad) + QStringLiteral(" - ")
                                        + ConvertirVariantEnTexto(Variant::fromDateTime(fecha), QStringLiteral("Desentrecomillar")),
                                    QString());
                    resultado = numeros.join(QStringLiteral("\r\n"));
                }
                cantidades.clear();
                fechas.clear();
            }
        }
    } catch (const EConvertError &e) {
        MensajeSegunSilencio(e.Message());
    }
    if (resultado.isEmpty()) MensajeSegunSilencio(avisoVacio);
    return resultado;
}
