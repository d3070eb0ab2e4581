// Type descriptors: C++ has no run-time reflection, so each component and settings type lists its
// stored fields in a static Describe(TypeDescriptor<T>&), naming each one as data files spell it:
//   d.Field("SpeedMove", &HeroSettings::_speedMove).Enum("Mode", &HeroSettings::_mode, {{"Follow", 0}});
#pragma once

#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/assets/EnumNames.hpp"
#include "engine/assets/FieldCodec.hpp"
#include "engine/assets/FieldTable.hpp"
#include "engine/assets/ReferenceCodecs.hpp"

namespace engine::assets {

template <class T>
class TypeDescriptor {
public:
    explicit TypeDescriptor(FieldTable& fields) : _fields(fields) {}

    /// A field read and written through FieldCodec<F>. The member may belong to a base of T.
    template <class F, class Owner>
    requires std::is_base_of_v<Owner, T> TypeDescriptor& Field(std::string name, F Owner::*member) {
        static_assert(!std::is_enum_v<F>, "describe enum fields with Enum(name, member, names)");
        static_assert(HasFieldCodec<F>, "no FieldCodec for this field type: specialise engine::assets::FieldCodec");
        FieldTable::Copier copy;
        if constexpr (HasFieldCopy<F>)
            copy = [member](void* owner, const void* source, const CopyContext& context) {
                FieldCopy<F>::Copy(static_cast<const T*>(source)->*member, static_cast<T*>(owner)->*member, context);
            };
        _fields.Add({std::move(name),
                     [member](void* owner, const nlohmann::json& value, ReadContext& context) {
                         FieldCodec<F>::Read(value, static_cast<T*>(owner)->*member, context);
                     },
                     [member](const void* owner, const WriteContext& context) {
                         return nlohmann::json(FieldCodec<F>::Write(static_cast<const T*>(owner)->*member, context));
                     },
                     std::move(copy)});
        return *this;
    }

    /// An enum field, read from a value's name or number and written by name.
    template <class E, class Owner>
    requires std::is_enum_v<E> && std::is_base_of_v<Owner, T> TypeDescriptor& Enum(std::string name, E Owner::*member,
                                                                                   std::vector<EnumName> names) {
        auto table = std::make_shared<const EnumNames>(std::move(names));
        _fields.Add({std::move(name),
                     [member, table](void* owner, const nlohmann::json& value, ReadContext& context) {
                         static_cast<T*>(owner)->*member = static_cast<E>(table->Read(value, context));
                     },
                     [member, table](const void* owner, const WriteContext&) {
                         return table->Write(static_cast<int>(static_cast<const T*>(owner)->*member));
                     },
                     [member](void* owner, const void* source, const CopyContext&) {
                         static_cast<T*>(owner)->*member = static_cast<const T*>(source)->*member;
                     }});
        return *this;
    }

private:
    FieldTable& _fields;
};

/// Whether T lists its fields through a static Describe.
template <class T>
concept Describable = requires(TypeDescriptor<T>& descriptor) {
    T::Describe(descriptor);
};

}  // namespace engine::assets
