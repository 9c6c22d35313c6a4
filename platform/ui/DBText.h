/*
 * Declares a label whose text comes from a data field: Mostrar, handed to the TDBControl base as a
 * callback, replaces the whole text each time it runs.
 */
#pragma once
// TDBText: a label showing a field's display text; it never edits.
#include <QLabel>

#include <memory>

#include "platform/ui/DBControl.h"

class TDataSource;
class TField;

class TDBText : public QLabel, public TDBControl
{
    Q_OBJECT
    Q_PROPERTY(QString DataField READ DataField WRITE SetDataField)
    Q_PROPERTY(QString Hint READ Hint WRITE SetHint)
    Q_PROPERTY(int Tag READ Tag WRITE SetTag)
public:
    explicit TDBText(QWidget *parent = nullptr);
    ~TDBText() override;

    QString Hint() const { return m_hint; }
    void SetHint(const QString &Hint);
    int Tag() const { return m_tag; }
    void SetTag(int Tag) { m_tag = Tag; }
    // Reads back what the label shows, which is display text and not the field's stored value.
    QString Caption() const { return text(); }

private:
    void Mostrar();

    QString m_hint;
    int m_tag = 0;
};
