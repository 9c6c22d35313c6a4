/*
 * Holds the data of one shipment in memory, between the routines that read it from the database
 * and the carrier routines that send it. TMDServiciosWeb fills a TMDServiciosWeb_DatosExpedicion
 * through its setters, and readers take the values either through the typed getters or by name
 * through Propiedad, which relies on the property table Qt generates. The goods line by line
 * travel apart, in a vector of TMDServiciosWeb_LineaDetalleExpedicion. Neither type touches the
 * database or checks what it is given: cleaning, defaults and preferences between sources belong
 * to the code that fills them.
 */
#pragma once
// TMDServiciosWeb_DatosExpedicion: the shipment of a delivery note as every carrier request
// starts from it: consignee, sender (the own company), dates, parcels, weight, goods, currency
// and Incoterms. Each field is a property readable and writable by its name, the vocabulary the
// file-based carriers' configurations use. Dates and times are TDateTime values.
// TMDServiciosWeb_LineaDetalleExpedicion: one line of the goods, for carriers that declare them
// line by line.
#include <QMetaType>
#include <QString>
#include <QVariant>
#include <vector>

// A plain value that can be copied freely. A new field needs four things kept in step: the
// Q_PROPERTY line, the getter, the setter and the private member. Without the Q_PROPERTY line the
// field still works from C++, but Propiedad answers with the empty text for it.
class TMDServiciosWeb_DatosExpedicion
{
    // Gives the class a staticMetaObject without making it a QObject, so it has properties but no
    // signals, parent or identity. The header must go through Qt's moc, or staticMetaObject is
    // left undefined at link time.
    Q_GADGET
    Q_PROPERTY(QString Destinatario_Nombre READ Destinatario_Nombre WRITE SetDestinatario_Nombre)
    Q_PROPERTY(QString Destinatario_Direccion READ Destinatario_Direccion WRITE SetDestinatario_Direccion)
    Q_PROPERTY(QString Destinatario_CodigoPostal READ Destinatario_CodigoPostal WRITE SetDestinatario_CodigoPostal)
    Q_PROPERTY(QString Destinatario_Poblacion READ Destinatario_Poblacion WRITE SetDestinatario_Poblacion)
    Q_PROPERTY(QString Destinatario_Provincia READ Destinatario_Provincia WRITE SetDestinatario_Provincia)
    Q_PROPERTY(QString Destinatario_Telefono READ Destinatario_Telefono WRITE SetDestinatario_Telefono)
    Q_PROPERTY(QString Destinatario_CodigoPais READ Destinatario_CodigoPais WRITE SetDestinatario_CodigoPais)
    Q_PROPERTY(QString Destinatario_PersonaContacto READ Destinatario_PersonaContacto WRITE SetDestinatario_PersonaContacto)
    Q_PROPERTY(QString Destinatario_Email READ Destinatario_Email WRITE SetDestinatario_Email)
    Q_PROPERTY(int Destinatario_CodigoCliente READ Destinatario_CodigoCliente WRITE SetDestinatario_CodigoCliente)
    Q_PROPERTY(QString Destinatario_CIF READ Destinatario_CIF WRITE SetDestinatario_CIF)
    Q_PROPERTY(double FechaTransporte READ FechaTransporte WRITE SetFechaTransporte)
    Q_PROPERTY(double HoraTransporte READ HoraTransporte WRITE SetHoraTransporte)
    Q_PROPERTY(int Bultos READ Bultos WRITE SetBultos)
    Q_PROPERTY(double Peso READ Peso WRITE SetPeso)
    Q_PROPERTY(QString TipoPortes READ TipoPortes WRITE SetTipoPortes)
    Q_PROPERTY(QString DescripcionMercancia READ DescripcionMercancia WRITE SetDescripcionMercancia)
    Q_PROPERTY(QString AbreviaturaMoneda READ AbreviaturaMoneda WRITE SetAbreviaturaMoneda)
    Q_PROPERTY(QString Incoterms READ Incoterms WRITE SetIncoterms)
    Q_PROPERTY(double FechaAlbaran READ FechaAlbaran WRITE SetFechaAlbaran)
    Q_PROPERTY(int NumeroAlbaran READ NumeroAlbaran WRITE SetNumeroAlbaran)
    Q_PROPERTY(QString Emisor_Nombre READ Emisor_Nombre WRITE SetEmisor_Nombre)
    Q_PROPERTY(QString Emisor_Direccion READ Emisor_Direccion WRITE SetEmisor_Direccion)
    Q_PROPERTY(QString Emisor_CodigoPostal READ Emisor_CodigoPostal WRITE SetEmisor_CodigoPostal)
    Q_PROPERTY(QString Emisor_Poblacion READ Emisor_Poblacion WRITE SetEmisor_Poblacion)
    Q_PROPERTY(QString Emisor_Provincia READ Emisor_Provincia WRITE SetEmisor_Provincia)
    Q_PROPERTY(QString Emisor_PersonaContacto READ Emisor_PersonaContacto WRITE SetEmisor_PersonaContacto)
    Q_PROPERTY(QString Emisor_Telefono READ Emisor_Telefono WRITE SetEmisor_Telefono)
    Q_PROPERTY(QString Emisor_Email READ Emisor_Email WRITE SetEmisor_Email)
    Q_PROPERTY(QString Emisor_CIF READ Emisor_CIF WRITE SetEmisor_CIF)

public:
    // The getters and setters only copy the value. The filling routine strips the XML characters
    // from most texts before calling the setter; a value set from elsewhere is kept as given.
    QString Destinatario_Nombre() const { return fDestinatario_Nombre; }
    void SetDestinatario_Nombre(const QString &v) { fDestinatario_Nombre = v; }
    QString Destinatario_Direccion() const { return fDestinatario_Direccion; }
    void SetDestinatario_Direccion(const QString &v) { fDestinatario_Direccion = v; }
    QString Destinatario_CodigoPostal() const { return fDestinatario_CodigoPostal; }
    void SetDestinatario_CodigoPostal(const QString &v) { fDestinatario_CodigoPostal = v; }
    QString Destinatario_Poblacion() const { return fDestinatario_Poblacion; }
    void SetDestinatario_Poblacion(const QString &v) { fDestinatario_Poblacion = v; }
    QString Destinatario_Provincia() const { return fDestinatario_Provincia; }
    void SetDestinatario_Provincia(const QString &v) { fDestinatario_Provincia = v; }
    QString Destinatario_Telefono() const { return fDestinatario_Telefono; }
    void SetDestinatario_Telefono(const QString &v) { fDestinatario_Telefono = v; }
    // The ISO code, not the program's own country code; the filling routine puts "ES" when it
    // finds none.
    QString Destinatario_CodigoPais() const { return fDestinatario_CodigoPais; }
    void SetDestinatario_CodigoPais(const QString &v) { fDestinatario_CodigoPais = v; }
    // Comes from the customer even when the goods go to a separate delivery address.
    QString Destinatario_PersonaContacto() const { return fDestinatario_PersonaContacto; }
    void SetDestinatario_PersonaContacto(const QString &v) { fDestinatario_PersonaContacto = v; }
    // A single address: lists are cut to their first entry before they get here.
    QString Destinatario_Email() const { return fDestinatario_Email; }
    void SetDestinatario_Email(const QString &v) { fDestinatario_Email = v; }
    // A number, so Propiedad returns a QVariant of type int for it; 0 until it is set.
    int Destinatario_CodigoCliente() const { return fDestinatario_CodigoCliente; }
    void SetDestinatario_CodigoCliente(int v) { fDestinatario_CodigoCliente = v; }
    QString Destinatario_CIF() const { return fDestinatario_CIF; }
    void SetDestinatario_CIF(const QString &v) { fDestinatario_CIF = v; }
    // Counts days, with the time of day as the fraction: 45000.75 is 18:00 on day 45000. 0 means
    // not set.
    double FechaTransporte() const { return fFechaTransporte; }
    void SetFechaTransporte(double v) { fFechaTransporte = v; }
    // Kept apart from FechaTransporte because the note stores the two in separate columns; a
    // reader that needs the full moment has to combine them.
    double HoraTransporte() const { return fHoraTransporte; }
    void SetHoraTransporte(double v) { fHoraTransporte = v; }
    // Parcels and weight work as a pair: when both are 0 after reading the note, the filling
    // routine turns to the packing list for them.
    int Bultos() const { return fBultos; }
    void SetBultos(int v) { fBultos = v; }
    // The note's gross weight for the whole shipment, not per parcel.
    double Peso() const { return fPeso; }
    void SetPeso(double v) { fPeso = v; }
    QString TipoPortes() const { return fTipoPortes; }
    void SetTipoPortes(const QString &v) { fTipoPortes = v; }
    // One text for all the goods, the line descriptions joined with commas. Nothing here limits
    // its length.
    QString DescripcionMercancia() const { return fDescripcionMercancia; }
    void SetDescripcionMercancia(const QString &v) { fDescripcionMercancia = v; }
    QString AbreviaturaMoneda() const { return fAbreviaturaMoneda; }
    void SetAbreviaturaMoneda(const QString &v) { fAbreviaturaMoneda = v; }
    // Only the code, without the place in parentheses; ConvertirIncoterms turns it into the
    // carrier's number.
    QString Incoterms() const { return fIncoterms; }
    void SetIncoterms(const QString &v) { fIncoterms = v; }
    double FechaAlbaran() const { return fFechaAlbaran; }
    void SetFechaAlbaran(double v) { fFechaAlbaran = v; }
    int NumeroAlbaran() const { return fNumeroAlbaran; }
    void SetNumeroAlbaran(int v) { fNumeroAlbaran = v; }
    // The sender's fields come from the program's general parameters, not from the note, so they
    // are the same for every shipment until those parameters change.
    QString Emisor_Nombre() const { return fEmisor_Nombre; }
    void SetEmisor_Nombre(const QString &v) { fEmisor_Nombre = v; }
    QString Emisor_Direccion() const { return fEmisor_Direccion; }
    void SetEmisor_Direccion(const QString &v) { fEmisor_Direccion = v; }
    QString Emisor_CodigoPostal() const { return fEmisor_CodigoPostal; }
    void SetEmisor_CodigoPostal(const QString &v) { fEmisor_CodigoPostal = v; }
    QString Emisor_Poblacion() const { return fEmisor_Poblacion; }
    void SetEmisor_Poblacion(const QString &v) { fEmisor_Poblacion = v; }
    QString Emisor_Provincia() const { return fEmisor_Provincia; }
    void SetEmisor_Provincia(const QString &v) { fEmisor_Provincia = v; }
    QString Emisor_PersonaContacto() const { return fEmisor_PersonaContacto; }
    void SetEmisor_PersonaContacto(const QString &v) { fEmisor_PersonaContacto = v; }
    QString Emisor_Telefono() const { return fEmisor_Telefono; }
    void SetEmisor_Telefono(const QString &v) { fEmisor_Telefono = v; }
    QString Emisor_Email() const { return fEmisor_Email; }
    void SetEmisor_Email(const QString &v) { fEmisor_Email = v; }
    QString Emisor_CIF() const { return fEmisor_CIF; }
    void SetEmisor_CIF(const QString &v) { fEmisor_CIF = v; }

    // The property's value, or the empty text when there is no property of that name.
    QVariant Propiedad(const QString &Nombre) const;

private:
    // The members mirror the properties with an "f" in front. The texts start empty.
    QString fDestinatario_Nombre;
    QString fDestinatario_Direccion;
    QString fDestinatario_CodigoPostal;
    QString fDestinatario_Poblacion;
    QString fDestinatario_Provincia;
    QString fDestinatario_Telefono;
    QString fDestinatario_CodigoPais;
    QString fDestinatario_PersonaContacto;
    QString fDestinatario_Email;
    // The numbers need their explicit 0: without it a freshly declared object would hold undefined
    // values, and the zero test on weight and parcels would depend on them.
    int fDestinatario_CodigoCliente = 0;
    QString fDestinatario_CIF;
    double fFechaTransporte = 0;
    double fHoraTransporte = 0;
    int fBultos = 0;
    double fPeso = 0;
    QString fTipoPortes;
    QString fDescripcionMercancia;
    QString fAbreviaturaMoneda;
    QString fIncoterms;
    double fFechaAlbaran = 0;
    int fNumeroAlbaran = 0;
    QString fEmisor_Nombre;
    QString fEmisor_Direccion;
    QString fEmisor_CodigoPostal;
    QString fEmisor_Poblacion;
    QString fEmisor_Provincia;
    QString fEmisor_PersonaContacto;
    QString fEmisor_Telefono;
    QString fEmisor_Email;
    QString fEmisor_CIF;
};

// Built afresh for each row by ObtenerLineasDetalleExpedicionAlbaran and copied into the vector.
// It has no property table, so its fields are read directly and not by name.
struct TMDServiciosWeb_LineaDetalleExpedicion
{
    // The line's number on the note. Numbers may have gaps, so do not use it as an index into the
    // vector.
    int Numero = 0;
    // In the article's alternative unit when it is sold that way, otherwise in the normal one; it
    // keeps decimals.
    double Cantidad = 0;
    // The filling routine writes "PCS" for every line, whichever unit the quantity is in.
    QString Medida;
    QString Descripcion;
    // Price of one unit, without VAT and unrounded; multiply by Cantidad before rounding to an
    // amount.
    double Precio = 0;
    // The net mass on the article's record, not multiplied by Cantidad.
    double PesoNeto = 0;
    double PesoBruto = 0;
    // Country of manufacture; the filling routine sets it to "ES" for every line.
    QString ISOCodigoPaisFabricacion;
};

using TTMDServiciosWeb_ListaLineasDetalleExpedicion = std::vector<TMDServiciosWeb_LineaDetalleExpedicion>;
