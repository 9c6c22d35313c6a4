#pragma once
// The run shared by the instruction-driven readers of customers' order messages (EDIFACT,
// VDA 4905, ANSI X12): the configuration's reading instructions, the state carried across the
// units of a file, the header, article and footer sections, the storing of a line and the
// footer's update of the last delivery note. Each syntax cuts the file into units, locates a
// value and reads its schedule section (ODETMODUEdifact.cpp, ODETMODUVda.cpp, ODETMODUX12.cpp).
#include "platform/rtl/DateTime.h"

#include <QList>
#include <QString>
#include <QStringList>

class TMDOdette;

struct TInstruccionEDI
{
    QString Seccion;      // CABECERA, LINEAS_CABECERA, LINEAS_LINEAS, LINEAS_PIE ...
    QString Campo;        // the field name before "="
    QString Etiqueta;     // the locator's tag
    QList<int> Numeros;   // the locator's numbers after the tag (0 where not a number)
};

// The instructions of a CFGEDI.Instrucciones text, each under the section current where it
// stands (only known headings change it).
QList<TInstruccionEDI> LeerInstruccionesEDI(const QString &Texto);

// A number of an exchange file: blanks removed, "." as decimal separator whatever the regional
// settings ("," read as one too); 0 when it does not read.
double NumeroMensajeEDI(const QString &Texto);
// A compact date of an exchange file ("-" and "/" removed, yyyymmdd or yymmdd); 0 when it is
// not a date.
TDateTime FechaMensajeEDI(const QString &Texto);

// Each syntax's units of a file and the value an instruction locates in a unit (empty when
// none): EDIFACT segments at "'" with the release character "?", X12 segments at "~", VDA
// records (a file of one line cut every 128 characters).
QStringList UnidadesEdifact(const QStringList &Lineas);
QString ValorEdifact(const QString &Unidad, const TInstruccionEDI &Instruccion);
QStringList UnidadesX12(const QStringList &Lineas);
QString ValorX12(const QString &Unidad, const TInstruccionEDI &Instruccion);
QStringList UnidadesVda(const QStringList &Lineas);
QString ValorVda(const QString &Unidad, const TInstruccionEDI &Instruccion);

class TLectorInstruccionesEDI
{
public:
    enum class TSintaxis { Edifact, Vda, X12 };

    TLectorInstruccionesEDI(TMDOdette &Modulo, TSintaxis Sintaxis, const QString &CodigoConfiguracionEDI,
                            const QString &NombreFicheroMensaje, const QString &CodigoCliente);
    virtual ~TLectorInstruccionesEDI() = default;

    // The whole run under the progress window titled Titulo: the numbers of the stored
    // messages, CR LF separated, or empty after the warning AvisoVacio.
    QString Ejecutar(const QString &Titulo, const QString &AvisoVacio);

protected:
    // The file's units (segments or records).
    virtual QStringList Unidades(const QStringList &Lineas) const = 0;
    // The value the instruction locates in the unit (the unit begins with its tag); empty when
    // none.
    virtual QString Valor(const QString &Unidad, const TInstruccionEDI &Instruccion) const = 0;
    // The schedule section (LINEAS_LINEAS): the field applied, then the storing rule.
    virtual void LineasLineas(const QString &Unidad, const TInstruccionEDI &Instruccion, const QString &Valor) = 0;
    // After every instruction was applied to the unit (VDA's record without a schedule).
    virtual void UnidadLeida(const QString &Unidad) { (void)Unidad; }

    // Stores a line with the state's values and the given quantity, date and kind of delivery.
    void GrabarLinea(double Cantidad, TDateTime FechaEntrega, const QString &TipoEntrega);
    // After a stored line the result is the list of message numbers.
    void LineaGrabada() { Resultado = Numeros.join(QStringLiteral("\r\n")); }

    TMDOdette &Modulo;
    TSintaxis Sintaxis;
    QString CodigoConfiguracion, Fichero, Cliente;

    // State of the run.
    QStringList Numeros;
    QString Resultado;
    QString NumeroMensaje, FechaMensaje, FormatoMensaje, SuPedido, PuntoDescarga, CodigoAlternativo, CodigoEAN,
        CodigoArticulo, TipoEntrega, SituacionPrograma, CantidadTotalSuministrada, EtiquetaFinLinea;
    TDateTime FechaEntregaCabecera = 0, FechaEntrega = 0, FechaUltimoAlbaran = 0;
    double Cantidad = 0, CantidadUltimoAlbaran = 0, Precio = 0;
    int UltimoAlbaran = 0;
    bool FinLinea = false;
    double CantidadesVda[8] = {};
    TDateTime FechasVda[8] = {};

private:
    void Aplicar(const QString &Unidad, const TInstruccionEDI &Instruccion, const QString &Valor);
    void Cabecera(const TInstruccionEDI &Instruccion, const QString &Valor);
    void LineasCabecera(const TInstruccionEDI &Instruccion, const QString &Valor);
    void LineasPie(const TInstruccionEDI &Instruccion, const QString &Valor);
    // The last delivery note's fields shared by the article and footer sections; true when the
    // field was one of them.
    bool UltimoAlbaranLeido(const QString &Campo, const QString &Valor);
    // X12: the customer's article code of the company's own code.
    void CodigoAlternativoDeArticulo();
};
