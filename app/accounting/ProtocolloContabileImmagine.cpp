#include "ProtocolloContabileImmagine.h"

#include "frmProtocolloContabile.h"

#include <QListWidget>

ProtocolloContabileImmagine::ProtocolloContabileImmagine(frmProtocolloContabile &form, QWidget *parent)
    : QObject(parent), m_form(form)
{
    m_strip = new QListWidget(parent);
    m_strip->setObjectName(QStringLiteral("ImgThumb"));
}

ProtocolloContabileImmagine::~ProtocolloContabileImmagine() = default;

void ProtocolloContabileImmagine::clear()
{
    m_strip->clear();
}

void ProtocolloContabileImmagine::showPctAllegato() {}

void ProtocolloContabileImmagine::removeTempFile() {}

void ProtocolloContabileImmagine::modeChanged() {}
