/*
 * Keeps title overrides in a hash keyed by column number and answers them only for horizontal
 * DisplayRole. All other header requests go to the identity proxy.
 */
#include "ColumnTitleProxy.h"

void ColumnTitleProxy::setTitle(int column, const QString& title) {
    m_titles.insert(column, title);
    emit headerDataChanged(Qt::Horizontal, column, column);
}

QVariant ColumnTitleProxy::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole) {
        if (const auto title = m_titles.constFind(section); title != m_titles.cend()) {
            return *title;
        }
    }
    return QIdentityProxyModel::headerData(section, orientation, role);
}
