// TMDOdette: the summary of a customer's message file before its import (numbers, dates,
// format, supplier code and customer), read by the configuration's instructions from the
// header sections with the same units and locators as the import; and the header summary of
// an EDIFACT DELINS or DELFOR file.
#include "edi/lectura/LineasInstrucciones.h"
#include "edi/ODETMODU.h"

#include "edi/ODETMODULectorInstrucciones.h"
#include "edi/ODETMODX.h"
#include "genew/modulo/GeneinicExcepciones.h"
#include "genew/nucleo/Geneinic.h"
#include "genew/rutinas/GenerutiMensajes.h"
#include "genew/rutinas/GenerutiTextos.h"
#include "platform/rtl/FormatDateTime.h"

#include <functional>

namespace {

struct TResumenMensaje
{
    QStringList Numeros, Fechas;
    QString Formato, SuProveedor, Punto;

    void Aplicar(const TInstruccionEDI &Instruccion, const QString &Valor, bool X12)
    {
        if (Valor.isEmpty()) return;
        const QString &campo = Instruccion.Campo;
        if (Instruccion.Seccion == QLatin1String("CABECERA")) {
            if (campo == QLatin1String("NumeroMensaje")) Numeros << Valor;
            else if (campo == QLatin1String("FechaMensaje")) Fechas << DateToStr(FechaMensajeEDI(Valor));
            else if (campo == QLatin1String("FormatoMensaje"))
                Formato = X12 && Valor == QLatin1String("PO") ? QStringLiteral("X12 850 PEDIDOS") : Valor;
            else if (campo == QLatin1String("SuProveedor")) SuProveedor = Valor;
        } else if (Instruccion.Seccion == QLatin1String("LINEAS_CABECERA") && campo == QLatin1String("PuntoDescarga")) {
            Punto = Valor;
        }
    }
};

void Cliente(TMDOdette &Modulo, const TResumenMensaje &r, QString &NumerosMensaje, QString &FechasMensaje,
             QString &FormatoMensaje, QString &SuProveedorMensaje, QString &CodigoCliente, QString &NombreCliente)
{
    NumerosMensaje = r.Numeros.join(QStringLiteral("\r\n"));
    FechasMensaje = r.Fechas.join(QStringLiteral("\r\n"));
    FormatoMensaje = r.Formato;
    SuProveedorMensaje = r.SuProveedor;
    CodigoCliente = Modulo.GetCodigoClienteEDI(r.SuProveedor, r.Punto);
    if (!CodigoCliente.isEmpty())
        NombreCliente = TMDOdette::PrimerValorEDI(QStringLiteral("SELECT Nombre FROM CLIENTE WHERE Codigo = ") + Entrecomillar(CodigoCliente));
    else
        MensajeSegunSilencio(QStringLiteral("Imposible localizar el cliente con el codigo de proveedor ") + r.SuProveedor
                             + QStringLiteral(" y con el punto de descarga ") + r.Punto);
}

// The summary over the units of the file with a syntax's locator.
void ResumenPorUnidades(TMDOdette &Modulo, const QString &Codigo, const QString &Fichero,
                        const std::function<QStringList(const QStringList &)> &Unidades,
                        const std::function<QString(const QString &, const TInstruccionEDI &)> &Valor, bool X12,
                        QString &NumerosMensaje, QString &FechasMensaje, QString &FormatoMensaje, QString &SuProveedorMensaje,
                        QString &CodigoCliente, QString &NombreCliente)
{
    QStringList lineas;
    QString motivo;
    if (!TMDOdette::LeerLineasMensaje(Fichero, lineas, motivo)) {
        MensajeSegunSilencio(motivo);
        return;
    }
    const QList<TInstruccionEDI> instrucciones =
        LeerInstruccionesEDI(TMDOdette::MemoEDI(QStringLiteral("SELECT Instrucciones FROM CFGEDI WHERE Codigo = ") + Entrecomillar(Codigo)));
    TResumenMensaje r;
    for (const QString &unidad : Unidades(lineas))
        for (const TInstruccionEDI &i : instrucciones)
            if (unidad.startsWith(i.Etiqueta)) r.Aplicar(i, Valor(unidad, i), X12);
    Cliente(Modulo, r, NumerosMensaje, FechasMensaje, FormatoMensaje, SuProveedorMensaje, CodigoCliente, NombreCliente);
}

} // namespace

void TMDOdette::MostrarMensaje(const QString &CodigoConfiguracionEDI, const QString &NombreFicheroMensaje,
                               QString &NumerosMensaje, QString &FechasMensaje, QString &FormatoMensaje,
                               QString &SuProveedorMensaje, QString &CodigoCliente, QString &NombreCliente)
{
    NumerosMensaje.clear();
    FechasMensaje.clear();
    FormatoMensaje.clear();
    SuProveedorMensaje.clear();
    CodigoCliente.clear();
    NombreCliente.clear();
    const QString codigo = Entrecomillar(CodigoConfiguracionEDI);
    const QString tipo = PrimerValorEDI(QStringLiteral("SELECT TipoMensaje FROM CFGEDI WHERE Codigo = ") + codigo);
    const QString formato = PrimerValorEDI(QStringLiteral("SELECT FormatoMensaje FROM CFGEDI WHERE Codigo = ") + codigo);
    if (formato == QLatin1String("EDIFACT")
        && (tipo == QLatin1String("DELINS") || tipo == QLatin1String("DELFOR") || tipo == QLatin1String("ORDERS")
            || tipo == QLatin1String("DELJIT")))
        MostrarMensajeEDIFACT(CodigoConfiguracionEDI, NombreFicheroMensaje, NumerosMensaje, FechasMensaje, FormatoMensaje,
                              SuProveedorMensaje, CodigoCliente, NombreCliente);
    else if (tipo == QLatin1String("DELFOR") && formato == QLatin1String("XML"))
        MostrarMensajeXML(CodigoConfiguracionEDI, NombreFicheroMensaje, NumerosMensaje, FechasMensaje, FormatoMensaje,
                          SuProveedorMensaje, CodigoCliente, NombreCliente);
    else if (tipo == QLatin1String("VDA 4905") && formato == QLatin1String("VDA"))
        MostrarMensajeVDA(CodigoConfiguracionEDI, NombreFicheroMensaje, NumerosMensaje, FechasMensaje, FormatoMensaje,
                          SuProveedorMensaje, CodigoCliente, NombreCliente);
    else if (tipo == QLatin1String("ORDERS") && formato == QLatin1String("NexMart"))
        MostrarMensajeNexMart(CodigoConfiguracionEDI, NombreFicheroMensaje, NumerosMensaje, FechasMensaje, FormatoMensaje,
                              SuProveedorMensaje, CodigoCliente, NombreCliente);
    else if (tipo == QLatin1String("X12 850 PEDIDOS") && formato == QLatin1String("X12"))
        MostrarMensajeX12(CodigoConfiguracionEDI, NombreFicheroMensaje, NumerosMensaje, FechasMensaje, FormatoMensaje,
                          SuProveedorMensaje, CodigoCliente, NombreCliente);
    else
        MensajeSegunSilencio(QStringLiteral("Configuración de mensaje con formato desconocido"));
}

void TMDOdette::MostrarMensajeEDIFACT(const QString &CodigoConfiguracionEDI, const QString &NombreFicheroMensaje,
                                      QString &NumerosMensaje, QString &FechasMensaje, QString &FormatoMensaje,
                                      QString &SuProveedorMensaje, QString &CodigoCliente, QString &NombreCliente)
{
    if (MetodoExtImplementado(QStringLiteral("MostrarMensajeEDIFACT"))) {
        MDOdetteExt->MostrarMensajeEDIFACT(CodigoConfiguracionEDI, NombreFicheroMensaje, NumerosMensaje, FechasMensaje,
                                           FormatoMensaje, SuProveedorMensaje, CodigoCliente, NombreCliente);
        return;
    }
    ResumenPorUnidades(*this, CodigoConfiguracionEDI, NombreFicheroMensaje, [](const QStringList &l) { return UnidadesEdifact(l); }, ValorEdifact, false, NumerosMensaje,
                       FechasMensaje, FormatoMensaje, SuProveedorMensaje, CodigoCliente, NombreCliente);
}

void TMDOdette::MostrarMensajeX12(const QString &CodigoConfiguracionEDI, const QString &NombreFicheroMensaje,
                                  QString &NumerosMensaje, QString &FechasMensaje, QString &FormatoMensaje,
                                  QString &SuProveedorMensaje, QString &CodigoCliente, QString &NombreCliente)
{
    if (MetodoExtImplementado(QStringLiteral("MostrarMensajeX12"))) {
        MDOdetteExt->MostrarMensajeX12(CodigoConfiguracionEDI, NombreFicheroMensaje, NumerosMensaje, FechasMensaje, FormatoMensaje,
                                       SuProveedorMensaje, CodigoCliente, NombreCliente);
        return;
    }
    ResumenPorUnidades(*this, CodigoConfiguracionEDI, NombreFicheroMensaje, [](const QStringList &l) { return UnidadesX12(l); }, ValorX12, true, NumerosMensaje,
                       FechasMensaje, FormatoMensaje, SuProveedorMensaje, CodigoCliente, NombreCliente);
}

void TMDOdette::MostrarMensajeVDA(const QString &CodigoConfiguracionEDI, const QString &NombreFicheroMensaje,
                                  QString &NumerosMensaje, QString &FechasMensaje, QString &FormatoMensaje,
                                  QString &SuProveedorMensaje, QString &CodigoCliente, QString &NombreCliente)
{
    if (MetodoExtImplementado(QStringLiteral("MostrarMensajeVDA"))) {
        MDOdetteExt->MostrarMensajeVDA(CodigoConfiguracionEDI, NombreFicheroMensaje, NumerosMensaje, FechasMensaje, FormatoMensaje,
                                       SuProveedorMensaje, CodigoCliente, NombreCliente);
        return;
    }
    ResumenPorUnidades(*this, CodigoConfiguracionEDI, NombreFicheroMensaje, [](const QStringList &l) { return UnidadesVda(l); }, ValorVda, false, NumerosMensaje,
                       FechasMensaje, FormatoMensaje, SuProveedorMensaje, CodigoCliente, NombreCliente);
}

void TMDOdette::MostrarMensajeXML(const QString &CodigoConfiguracionEDI, const QString &NombreFicheroMensaje,
                                  QString &NumerosMensaje, QString &FechasMensaje, QString &FormatoMensaje,
                                  QString &SuProveedorMensaje, QString &CodigoCliente, QString &NombreCliente)
{
    if (MetodoExtImplementado(QStringLiteral("MostrarMensajeXML"))) {
        MDOdetteExt->MostrarMensajeXML(CodigoConfiguracionEDI, NombreFicheroMensaje, NumerosMensaje, FechasMensaje, FormatoMensaje,
                                       SuProveedorMensaje, CodigoCliente, NombreCliente);
        return;
    }
    if (!fGENEINIC) throw ENoDisponible(QStringLiteral("TfGENEINIC.GetValorAtributoXML"));
    QStringList lineas;
    QString motivo;
    if (!LeerLineasMensaje(NombreFicheroMensaje, lineas, motivo)) {
        MensajeSegunSilencio(motivo);
        return;
    }
    const QString xml = lineas.join(QStringLiteral("\n"));
    QString atributo;
    TResumenMensaje r;
    const QString texto = MemoEDI(QStringLiteral("SELECT Instrucciones FROM CFGEDI WHERE Codigo = ") + Entrecomillar(CodigoConfiguracionEDI));
    for (const TLineaInstruccion &l : LineasInstrucciones(texto, SeccionesInstruccionesEDI())) {
        const QString &seccion = l.Seccion;
        TInstruccionEDI i;
        i.Seccion = seccion;
        i.Campo = l.Campo;
        const QString &elemento = l.Localizador;
        if (elemento.isEmpty()) continue;
        if (seccion == QLatin1String("SISTEMA") && i.Campo == QLatin1String("TipoAtributo")) {
            atributo = elemento == QLatin1String("Texto") ? QString() : elemento;
            continue;
        }
        if (seccion != QLatin1String("CABECERA") && seccion != QLatin1String("LINEAS_CABECERA")) continue;
        // The header's values stand in the attribute "value" when values are attributes.
        const QString nombreAtributo = atributo.isEmpty() ? QStringLiteral("Texto")
                                       : seccion == QLatin1String("CABECERA") ? QStringLiteral("value") : atributo;
        r.Aplicar(i, fGENEINIC->GetValorAtributoXML(QString(), xml, elemento, nombreAtributo, QString(), QString(), 0), false);
    }
    Cliente(*this, r, NumerosMensaje, FechasMensaje, FormatoMensaje, SuProveedorMensaje, CodigoCliente, NombreCliente);
}

void TMDOdette::DatosCabeceraDELINSDELFOR(const QString &NombreFicheroTexto, QString &NumerosMensaje, QString &FechasMensaje,
                                          QString &FormatoMensaje, QString &SuProveedorMensaje, QString &CodigoCliente,
                                          QString &NombreCliente, QString &ClienteMensaje, QString &NumeroBuzonOrigen)
{
    NumerosMensaje.clear();
    FechasMensaje.clear();
    FormatoMensaje.clear();
    SuProveedorMensaje.clear();
    CodigoCliente.clear();
    NombreCliente.clear();
    ClienteMensaje.clear();
    NumeroBuzonOrigen.clear();
    QStringList lineas;
    QString motivo;
    if (!LeerLineasMensaje(NombreFicheroTexto, lineas, motivo)) {
        MensajeSegunSilencio(QStringLiteral("No se ha podido abrir el fichero ") + NombreFicheroTexto);
        return;
    }
    if (lineas.size() < 5) lineas = UnidadesEdifact(lineas);
    QStringList numeros, fechas;
    bool encontrado = false;
    const auto buscar = [&](const QString &proveedor) {
        const QString p = Entrecomillar(proveedor);
        CodigoCliente = PrimerValorEDI(QStringLiteral("SELECT MAX(Codigo) FROM CLIENTE WHERE CodigoProveedor = ") + p);
        NombreCliente = PrimerValorEDI(QStringLiteral("SELECT Nombre FROM CLIENTE WHERE Codigo = ") + Entrecomillar(CodigoCliente));
        const int cuantos = PrimerValorEDI(QStringLiteral("SELECT COUNT(*) FROM CLIENTE WHERE CodigoProveedor = ") + p).toInt();
        if (cuantos == 0) MensajeSegunSilencio(QStringLiteral("No existe el Cliente ") + proveedor);
        else if (cuantos > 1) MensajeSegunSilencio(QStringLiteral("Existe mas de un Cliente ") + proveedor);
        return cuantos;
    };
    for (const QString &linea : lineas) {
        const QString segmento = UnidadesEdifact({linea}).value(0);
        const QString etiqueta = segmento.left(3);
        const auto valor = [&](int e, int c) {
            TInstruccionEDI i;
            i.Numeros = {e + 1, c + 1};
            return ValorEdifact(segmento, i);
        };
        if (etiqueta == QLatin1String("UNH")) FormatoMensaje = valor(2, 0);
        if (etiqueta == QLatin1String("UNB")) NumeroBuzonOrigen = valor(2, 0);
        if (FormatoMensaje == QLatin1String("DELINS")) {
            if (etiqueta == QLatin1String("MID")) {
                numeros << valor(1, 0);
                fechas << DateToStr(FechaMensajeEDI(valor(2, 0)));
            } else if (etiqueta == QLatin1String("SDT")) {
                SuProveedorMensaje = valor(1, 6).isEmpty() ? valor(1, 0) : valor(1, 6);
                buscar(SuProveedorMensaje);
            } else if (etiqueta == QLatin1String("BDT")) {
                ClienteMensaje = valor(1, 0);
            }
        } else if (FormatoMensaje == QLatin1String("DELFOR")) {
            if (etiqueta == QLatin1String("BGM")) numeros << valor(2, 0);
            else if (etiqueta == QLatin1String("DTM") && valor(1, 0) == QLatin1String("137"))
                fechas << DateToStr(FechaMensajeEDI(valor(1, 1)));
            else if (etiqueta == QLatin1String("RFF") && valor(1, 0) == QLatin1String("ADE")) {
                SuProveedorMensaje = valor(1, 1);
                encontrado = buscar(SuProveedorMensaje) == 1;
            } else if (etiqueta == QLatin1String("NAD")) {
                const QString q = valor(1, 0);
                if (!encontrado && (q == QLatin1String("SE") || q == QLatin1String("SU") || q == QLatin1String("SF"))) {
                    SuProveedorMensaje = valor(2, 0);
                    buscar(SuProveedorMensaje);
                } else if (encontrado && q == QLatin1String("CN") && valor(2, 0) == QLatin1String("157")) {
                    ClienteMensaje = valor(4, 0);
                }
            }
            if (!encontrado && valor(1, 0) == QLatin1String("BY")) ClienteMensaje = valor(2, 0);
        }
    }
    NumerosMensaje = numeros.join(QStringLiteral("\r\n"));
    FechasMensaje = fechas.join(QStringLiteral("\r\n"));
}
