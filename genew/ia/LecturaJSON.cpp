// Reading and writing the JSON of the AI service's replies and of the local cache files.
#include "genew/ia/LecturaJSON.h"

#include "genew/ia/OpenAIClient.h"
#include "platform/net/EscritorJSON.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QSaveFile>

QJsonObject LeerObjetoJSON(const QByteArray &Cuerpo, const QString &TextoNoJSON)
{
    QJsonParseError error;
    const QJsonDocument documento = QJsonDocument::fromJson(Cuerpo, &error);
    if (error.error != QJsonParseError::NoError) {
        if (!TextoNoJSON.isEmpty()) throw EOpenAIClient(TextoNoJSON);
        throw EOpenAIClient(QStringLiteral("El texto recibido no es JSON válido: %1 (posición %2).")
                                .arg(error.errorString())
                                .arg(error.offset));
    }
    if (!documento.isObject()) throw EOpenAIClient(QStringLiteral("El valor JSON recibido no es un objeto."));
    return documento.object();
}

QString MiembroTextoRequerido(const QJsonObject &Objeto, const QString &Nombre)
{
    if (!Objeto.contains(Nombre))
        throw EOpenAIClient(QStringLiteral("No se encuentra el miembro JSON \"%1\".").arg(Nombre));
    return Objeto.value(Nombre).toVariant().toString();
}

QJsonObject LeerObjetoArchivoJSON(const QString &Archivo)
{
    QFile f(Archivo);
    if (!f.exists() || !f.open(QIODevice::ReadOnly)) return {};
    if (f.size() > TOpenAIClient::kTamanoMaximoRespuesta) return {};
    QByteArray datos = f.readAll();
    if (datos.startsWith("\xEF\xBB\xBF")) datos.remove(0, 3);
    if (datos.trimmed().isEmpty()) return {};
    QJsonParseError error;
    const QJsonDocument documento = QJsonDocument::fromJson(datos, &error);
    if (error.error != QJsonParseError::NoError || !documento.isObject()) return {};
    return documento.object();
}

TValorJSON ValorOrdenado(const QJsonValue &v)
{
    switch (v.type()) {
    case QJsonValue::Bool: return TValorJSON(v.toBool());
    case QJsonValue::Double: return TValorJSON(v.toDouble());
    case QJsonValue::String: return TValorJSON(v.toString());
    case QJsonValue::Array: {
        TValorJSON lista = TValorJSON::Lista();
        for (const QJsonValue &e : v.toArray()) lista.Agregar(ValorOrdenado(e));
        return lista;
    }
    case QJsonValue::Object: {
        TValorJSON objeto = TValorJSON::Objeto();
        const QJsonObject o = v.toObject();
        for (auto it = o.begin(); it != o.end(); ++it) objeto.Agregar(it.key(), ValorOrdenado(it.value()));
        return objeto;
    }
    default: return {};
    }
}

void EscribirObjetoArchivoJSON(const QString &Archivo, const TValorJSON &Objeto)
{
    QSaveFile f(Archivo);
    if (!f.open(QIODevice::WriteOnly))
        throw EOpenAIClient(QStringLiteral("No se puede crear el archivo %1: %2").arg(Archivo, f.errorString()));
    f.write("\xEF\xBB\xBF");
    f.write(Objeto.Escribir());
    if (!f.commit())
        throw EOpenAIClient(QStringLiteral("No se puede escribir el archivo %1: %2").arg(Archivo, f.errorString()));
}
