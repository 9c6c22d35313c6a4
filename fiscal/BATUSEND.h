#pragma once
// TMDEnvioBatuz: the transport of the LROE requests to the Batuz service of Bizkaia. A request
// is checked against its book's schema, compressed with gzip and posted over HTTPS with the
// service's "eus-bizkaia-n3-" headers and a JSON header record; the reply's headers come back
// as Name=Value lines and its gzip body is unpacked to a file whose path is the result. The
// temporary request and reply files are removed whatever happens.
#include "fiscal/CatalogoEsquemasLROE.h"

#include <QByteArray>
#include <QString>

#include <memory>

class TBatuzInteresado
{
public:
    QString FNif, FNrs, FAp1, FAp2;
};

class TBatuzDatosRelevantes
{
public:
    QString FMode, FEjer;
};

// The header record "eus-bizkaia-n3-data".
class TBatuzData
{
public:
    TBatuzData();
    QString FCon, FApa;
    std::unique_ptr<TBatuzInteresado> FInte;
    std::unique_ptr<TBatuzDatosRelevantes> FDrs;

    // Compact JSON, members in the fields' order, empty texts written, every character beyond
    // ASCII as a \u escape: {"con":…,"apa":…,"inte":{"nif":…,"nrs":…,"ap1":…,"ap2":…},
    // "drs":{"mode":…,"ejer":…}}.
    QByteArray JSON() const;
};

class TMDEnvioBatuz
{
public:
    // Creates the schema catalogue and takes the namespace host of the LROE documents from the
    // "TBAI" setting HostEsquemasLROE (the authority's host when empty).
    TMDEnvioBatuz();
    virtual ~TMDEnvioBatuz();
    TMDEnvioBatuz(const TMDEnvioBatuz &) = delete;
    TMDEnvioBatuz &operator=(const TMDEnvioBatuz &) = delete;

    // The request with the prefix "L" on its LROE root (the default namespace of the LROE
    // schemas becomes "xmlns:L") and an XML declaration with a line break in front, in place
    // of any declaration the text had.
    QString PrepararXMLLROE(const QString &XML);
    // Validates, compresses and posts the request of the model's book; Resultado is the path
    // of the unpacked reply, or a text beginning "Error".
    virtual void EnviarLROE(const QString &XML, const QString &Modelo, const QString &Libro, const QString &Apartado,
                            const QString &Ejercicio, const QString &URL, QString &Resultado);
    // The header record of a request of the chapter, year and model, with the company's data.
    std::unique_ptr<TBatuzData> CrearDatosBatuz(const QString &Apartado, const QString &Ejercicio, const QString &Modelo);
    // Posts the gzip file; PathRespuesta gets the received body's file and Cabeceras the reply
    // headers as Name=Value lines, or a text beginning "Error:" when the service could not be
    // reached (a dropped connection is tried six times in all).
    void EnviarPeticionLROE(const QString &PathArchivoGZ, const QString &URL, const TBatuzData &Datos,
                            QString &PathRespuesta, QString &Cabeceras);

    TCatalogoEsquemasLROE *CatalogoEsquemasLROE = nullptr;
    int ContadorReintentos = 0;

    // The wait between two attempts of a dropped request, in milliseconds.
    static inline int EsperaEntreIntentos = 2000;

private:
    std::unique_ptr<TCatalogoEsquemasLROE> m_catalogo;
};

// The module that takes this one's place, when another unit creates one; none by default.
extern TMDEnvioBatuz *MDEnvioBatuz;
