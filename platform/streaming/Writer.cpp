// The form-description writer.
#include "platform/base/SysUtils.h"
#include "platform/graphics/Color.h"
#include "platform/streaming/Idents.h"
#include "platform/streaming/Streaming.h"

// Turns a live component tree into description text by walking it depth first and appending to one
// string. For the root, and then for its children, TWriter emits a header line, the stored
// properties in property-table order, and the nested blocks. WriteProps itself handles the kinds
// that span lines, extend the name prefix or may be dropped, and leaves the other values to
// ValueText, which quotes strings through QuoteString. The text is handed over only at the end, so
// an exception yields no partial result.
String QuoteString(const String& S) {
  if (S.empty()) return "''";
  String out;
  bool open = false;
  for (char ch : S) {
    // Where char is signed, bytes from 0x80 up would be negative without this cast and pass the
    // control test below, breaking UTF-8 sequences into # codes.
    auto c = static_cast<unsigned char>(ch);
    if (c < 0x20 || c == 0x7F) {
      // A # code stands outside quotes, so the open piece is closed first: a, line feed, b gives
      // 'a'#10'b'.
      if (open) out += '\'';
      open = false;
      out += "#" + IntToStr(c);
    } else {
      if (!open) out += '\'';
      open = true;
      if (ch == '\'') out += "''";
      else out += ch;
    }
  }
  if (open) out += '\'';
  return out;
}

namespace {

constexpr size_t BytesPerLine = 32;

class TWriter {
 public:
  explicit TWriter(TComponent* root) : FRoot(root) {}

  String Write() {
    WriteObject(FRoot, 0);
    return std::move(FOut);
  }

 private:
  static String Indent(int n) { return String(static_cast<size_t>(n), ' '); }

  void WriteObject(TComponent* c, int indent) {
    if (!FindClassInfo(c->ClassName())) throw EWriteError("Class " + c->ClassName() + " is not registered");
    FOut += Indent(indent) + "object " + (c->Name().empty() ? String() : c->Name() + ": ") + c->ClassName() + "\n";
    WriteProps(c, c->ClassName(), String(), indent + 2);
    // A description can only make components owned by its root.
    c->GetChildren(
        [&](TComponent* child) {
          // A skipped child takes its whole subtree with it, even descendants that the root owns.
          if (child->Owner() == FRoot) WriteObject(child, indent + 2);
        },
        FRoot);
    FOut += Indent(indent) + "end\n";
  }

  void WriteProps(TObject* obj, const String& cls, const String& prefix, int indent) {
    if (!FindClassInfo(cls)) return;
    for (const TPropInfo* p : GetPropList(cls)) {
      if (!IsStoredProp(obj, *p)) continue;
      String head = Indent(indent) + prefix + p->Name;
      switch (p->Kind) {
        case TPropKind::Object: {
          TPersistent* sub = p->GetObject(obj);
          // The indent stays and the prefix grows, so a sub-object gives flat lines such as
          // Font.Height = -11. If its class is unregistered, it is silently left out, whereas
          // WriteObject raises for a component.
          WriteProps(sub, sub->ClassName(), prefix + p->Name + ".", indent);
          break;
        }
        case TPropKind::Strings: {
          auto* list = dynamic_cast<TStrings*>(p->GetObject(obj));
          FOut += head + ".Strings = (";
          for (Integer i = 0; i < list->Count(); ++i) FOut += "\n" + Indent(indent + 2) + QuoteString(list->Strings(i));
          FOut += ")\n";
          break;
        }
        case TPropKind::Binary: {
          String bytes = p->GetStr(obj);
          FOut += head + " = {";
          for (size_t i = 0; i < bytes.size(); ++i) {
            // Breaks before bytes 0, 32, 64 and so on: 40 bytes give lines of 32 and 8.
            if (i % BytesPerLine == 0) FOut += "\n" + Indent(indent + 2);
            FOut += IntToHex(static_cast<unsigned char>(bytes[i]), 2);
          }
          FOut += "}\n";
          break;
        }
        case TPropKind::Component: {
          // Only a component of this root can be found again by its name.
          TComponent* c = p->GetComponent(obj);
          bool reachable = c == FRoot || c->Owner() == FRoot;
          if (reachable && !c->Name().empty()) FOut += head + " = " + c->Name() + "\n";
          break;
        }
        default:
          FOut += head + " = " + ValueText(obj, *p, prefix) + "\n";
      }
    }
  }

  static String ValueText(TObject* obj, const TPropInfo& p, const String& prefix) {
    auto unnamed = [&](Int64 v) -> EWriteError {
      return EWriteError(Format("Value %d of property %s%s has no name", v, prefix, p.Name));
    };
    switch (p.Kind) {
      case TPropKind::Boolean:
        return p.GetOrd(obj) ? "True" : "False";
      case TPropKind::Enum: {
        Int64 v = p.GetOrd(obj);
        if (v < 0 || static_cast<uint64_t>(v) >= p.Names->size()) throw unnamed(v);
        return (*p.Names)[static_cast<size_t>(v)];
      }
      case TPropKind::Set: {
        auto bits = static_cast<uint64_t>(p.GetOrd(obj));
        String s = "[";
        // Bit i stands for the member with ordinal i, so bits 5 give the first and third names.
        // The error reports the bit's index, not the whole set.
        for (unsigned i = 0; i < 64; ++i) {
          if (!(bits & (uint64_t(1) << i))) continue;
          if (i >= p.Names->size()) throw unnamed(static_cast<Int64>(i));
          if (s.size() > 1) s += ", ";
          s += (*p.Names)[i];
        }
        return s + "]";
      }
      case TPropKind::Color: {
        auto c = static_cast<TColor>(p.GetOrd(obj));
        // The property's own names take precedence over the general colour names; hexadecimal is
        // the last resort.
        if (p.Idents)
          if (const char* name = ValueToIdent(*p.Idents, c)) return name;
        String name;
        if (ColorToIdent(c, name)) return name;
        return "$" + IntToHex(static_cast<uint32_t>(c), 8);
      }
      case TPropKind::String:
        return QuoteString(p.GetStr(obj));
      case TPropKind::Event:
        return p.GetMethodName(obj);
      default: {  // Integer, Cardinal
        Int64 v = p.GetOrd(obj);
        if (p.Idents)
          if (const char* name = ValueToIdent(*p.Idents, v)) return name;
        return IntToStr(v);
      }
    }
  }

  TComponent* FRoot;
  String FOut;
};

}  // namespace

String WriteComponentToText(TComponent* Root) {
  // Must come first, because WriteObject refuses unregistered classes.
  RegisterPlatformClasses();
  return TWriter(Root).Write();
}
