#pragma once
// What the LROE request builders share: the document list, the header of a request, the
// selection of a document's row, the outputs for the reply processor and the income epigraphs.
#include "genew/datos/KRMQuery.h"
#include "genew/modulo/Genemodu.h"

#include <QList>
#include <QString>

#include <memory>

namespace lroe {

// The text between apostrophes, each apostrophe doubled.
QString Literal(const QString &texto);

// A column of the row as text; empty when null or missing.
QString Texto(const TKRMQuery &q, const QString &Campo);

// One listed document: the invoice number, or the book entry's year and number.
struct Documento
{
    bool contable = false;
    QString ejercicio, numero;

    QString Clave() const { return contable ? ejercicio + u'|' + numero : numero; }
    QString Tabla() const { return contable ? QStringLiteral("EMITIDA") : QStringLiteral("FACTURA"); }
};

// The documents of the list in order; empty lines and lines that are not numbers (both parts
// of an entry's key) are left out.
QList<Documento> LeerLista(const QString &Lista, bool EsContable);

// The caller's statement with "$ClaveDato1$" as the quoted invoice number or year and
// "$ClaveDato2$" as the quoted entry number.
QString AplicarPlantilla(QString Sentencia, const Documento &d);

// The document's row; null when the statement fails or finds no row.
std::unique_ptr<TKRMQuery> Seleccionar(const QString &Sentencia);

// How Relacion names a document by the series and number sent for it, two values the reply
// echoes apart: the number alone without a series, else the series, the unit separator (a
// character no XML text holds) and the number.
QString ClaveRelacion(const QString &Serie, const QString &Numero);

// Documentos gets key ","; Relacion gets the series and number sent (ClaveRelacion) "=" key
// and CR LF.
void Anotar(const Documento &d, const QString &Serie, const QString &Numero, QString &Documentos, QString &Relacion);
inline void Anotar(const Documento &d, const QString &Numero, QString &Documentos, QString &Relacion)
{
    Anotar(d, QString(), Numero, Documentos, Relacion);
}

// The statement of the document's income epigraphs (column Epigrafe): the articles of its
// delivery-note lines, or the sales epigraphs of its group 7 accounts; Agrupado gives each once.
QString SentenciaEpigrafes(const Documento &d, bool Agrupado);

// The epigraph of a row, or the company's when it has none.
QString EpigrafeODefecto(const QString &Epigrafe);

template <class TCabecera>
void LlenarCabecera(TCabecera *c, const QString &Modelo, const QString &Subcapitulo, const QString &Operacion,
                    const QString &Ejercicio)
{
    c->SetModelo(Modelo);
    c->SetCapitulo(QStringLiteral("1"));
    c->SetSubcapitulo(Subcapitulo);
    c->SetOperacion(Operacion);
    c->SetVersion(QStringLiteral("1.0"));
    c->SetEjercicio(Ejercicio.trimmed().toInt());
    c->ObligadoTributario()->SetNIF(ModuloDatos->ValorParamGenerales(QStringLiteral("CIF")));
    c->ObligadoTributario()->SetApellidosNombreRazonSocial(ModuloDatos->ValorParamGenerales(QStringLiteral("RazonSocial")));
}

// A rented property's detail on the record, when the row's account (or customer) is of the
// function "Arrendamiento" and gives the property's situation.
template <class TRegistro>
void AnadirInmueble(TRegistro *Registro, const TKRMQuery &Fila)
{
    const QString situacion = Texto(Fila, QStringLiteral("SituacionInmuebleCuenta"));
    if (Texto(Fila, QStringLiteral("TipoFuncionCuenta")) != QLatin1String("Arrendamiento") || situacion.isEmpty()) return;
    auto *inmueble = Registro->OtraInformacionTrascendenciaTributaria()->Inmuebles()->Add();
    inmueble->SetSituacionInmueble(situacion);
    inmueble->SetReferenciaCatastral(Texto(Fila, QStringLiteral("ReferenciaCatastralCuenta")));
}

} // namespace lroe
