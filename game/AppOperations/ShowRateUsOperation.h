#pragma once
#include "engine/SerializedField.h"
#include "framework/Core/OperationsCore/OperationBase.h"

#include <string>

namespace Corvane::Tessaroid::AppOperations {

// Opens the app's page in the store, where the player can rate the app. The store's address is a
// setting; the page is the address followed directly by the package name.
class ShowRateUsOperation : public Ferrokit::Core::OperationsCore::OperationBase<> {
public:
    static constexpr const char* DefaultStoreAddress = "https://play.google.com/store/apps/details?id=";

    Async::Task<void> Run() override;
    std::string StorePageAddress() const { return _storeAddress + _packageName; }

    static constexpr auto SerializedFields() {
        return std::tuple{Engine::MakeField("_packageName", &ShowRateUsOperation::_packageName),
                          Engine::MakeField("_storeAddress", &ShowRateUsOperation::_storeAddress)};
    }

private:
    std::string _packageName = "com.corvane.tessaroid";
    std::string _storeAddress = DefaultStoreAddress;
};

} // namespace Corvane::Tessaroid::AppOperations
