#pragma once
// The run shared by the instruction-driven readers of customers' order messages (EDIFACT,
// VDA 4905, ANSI X12): the configuration's reading instructions, the state carried across the
// units of a file, the header, article and footer sections, the storing of a line and the
// footer's update of the last delivery note. Each syntax cuts the file into units, locates a
// value and reads its schedule section (ODETMODUEdifact.cpp, ODETMODUVda.cpp, ODETMODUX12.cpp).
#include "edi/ODETMODUMensajesLeidos.h"
#include "edi/lectura/UnidadesEDI.h"
#include "platform/rtl/DateTime.h"

#include <QList>
#include <QString>
#include <QStringList>

class TMDOdette;

class TLectorInstruccionesEDI
{
public:
    enum class TSintaxis { Edifact, Vda, X12 };

    TLectorInstruccionesEDI(TMDOdette &Modulo, TSintaxis Sintaxis, const QString &CodigoConfiguracionEDI,
                            const QString &NombreFicheroMensaje, const QString &CodigoCliente);
    virtual ~TLectorInstruccionesEDI() = default;

    // The whole run under the progress window titled Titulo: the file is read whole, then its
    // messages are stored together (TMensajesLeidosEDI). The numbers of the stored messages,
    // CR LF separated, or empty after the refusal, or after the warning AvisoVacio.
    QString Ejecutar(const QString &Titulo, const QString &AvisoVacio);

protected:
    // The file's units (segments or records).
    virtual QStringList Unidades(const QStringList &Lineas) const = 0;
    // The checks of the whole file's units before any is read (EDIFACT's interchange).
    virtual void ComprobarUnidades(const QStringList &Unidades) const { (void)Unidades; }
    // The value the instruction locates in the unit (the unit begins with its tag); empty when
    // none.
    virtual QString Valor(const QString &Unidad, const TInstruccionEDI &Instruccion) const = 0;
    // The format code of a date the instruction locates (EDIFACT); empty when none.
    virtual QString FormatoFecha(const QString &Unidad, const TInstruccionEDI &Instruccion) const
    {
        (void)Unidad;
        (void)Instruccion;
        return QString();
    }
    // The schedule section (LINEAS_LINEAS): the field applied, then the storing rule.
    virtual void LineasLineas(const QString &Unidad, const TInstruccionEDI &Instruccion, const QString &Valor) = 0;
    // After every instruction was applied to the unit (VDA's record without a schedule).
    virtual void UnidadLeida(const QString &Unidad) { (void)Unidad; }
    // The line being read ends: before the next article or message begins and at the end of
    // the file (X12, whose line's date follows its quantity).
    virtual void TerminarLinea() {}

    // The strict readings of a located value; a value that does not read refuses the file,
    // naming the field, the value, the unit and the message.
    double Numero(const QString &Unidad, const TInstruccionEDI &Instruccion, const QString &Valor) const;
    int Entero(const QString &Unidad, const TInstruccionEDI &Instruccion, const QString &Valor) const;
    // SeisAnioMes: a value of six characters is a year and month (its first day).
    TDateTime Fecha(const QString &Unidad, const TInstruccionEDI &Instruccion, const QString &Valor,
                    bool SeisAnioMes = false) const;
    // Where a refusal says a value stands: the unit, shortened when long.
    static QString Donde(const QString &Unidad);

    // Hands over a line with the state's values and the given quantity, date and kind of
    // delivery, to be stored once the file has been read.
    void GrabarLinea(double Cantidad, TDateTime FechaEntrega, const QString &TipoEntrega);
    // After a stored line the result is the list of message numbers.
    void LineaGrabada() { Mensajes.FijarResultado(); }

    TMDOdette &Modulo;
    TSintaxis Sintaxis;
    QString CodigoConfiguracion, Fichero, Cliente;
    TMensajesLeidosEDI Mensajes;

    // State of the run.
    QString FechaMensaje, FormatoMensaje, SuPedido, PuntoDescarga, CodigoAlternativo, CodigoEAN, CodigoArticulo,
        TipoEntrega, SituacionPrograma, CantidadTotalSuministrada, EtiquetaFinLinea;
    TDateTime FechaEntregaCabecera = 0, FechaEntrega = 0, FechaUltimoAlbaran = 0;
    double Cantidad = 0, CantidadUltimoAlbaran = 0, Precio = 0;
    int UltimoAlbaran = 0;
    bool FinLinea = false;
    double CantidadesVda[8] = {};
    TDateTime FechasVda[8] = {};

private:
    void Aplicar(const QString &Unidad, const TInstruccionEDI &Instruccion, const QString &Valor);
    void Cabecera(const QString &Unidad, const TInstruccionEDI &Instruccion, const QString &Valor);
    void LineasCabecera(const QString &Unidad, const TInstruccionEDI &Instruccion, const QString &Valor);
    void LineasPie(const QString &Unidad, const TInstruccionEDI &Instruccion, const QString &Valor);
    // The last delivery note's fields shared by the article and footer sections; true when the
    // field was one of them.
    bool UltimoAlbaranLeido(const QString &Unidad, const TInstruccionEDI &Instruccion, const QString &Valor);
    // The total delivered, recorded in the message's further data under Nombre.
    void TotalSuministrado(const QString &Unidad, const TInstruccionEDI &Instruccion, const QString &Valor,
                           const QString &Nombre);
    // X12: the customer's article code of the company's own code.
    void CodigoAlternativoDeArticulo();
};
