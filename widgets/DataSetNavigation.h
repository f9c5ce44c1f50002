#pragma once

#include "widgets/DataNavigator.h"

namespace archive {
class DataSet;
}

namespace widgets {

// A data set of the archive as a data navigator sees it: its state and the walk. Every action
// runs guarded: an error of the store (a row it refuses, a closed data set) shows in the error
// box and the navigator goes on. The table and the query add what only they can do.
class DataSetNavigation : public NavigableDataSet {
    Q_OBJECT
public:
    explicit DataSetNavigation(archive::DataSet& dataSet, QObject* parent = nullptr);

    bool isActive() const override;
    int recordCount() const override;
    int recordIndex() const override;

    void first() override;
    void prior() override;
    void next() override;
    void last() override;

private:
    archive::DataSet& m_dataSet;
};

} // namespace widgets
