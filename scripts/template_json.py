"""How the asset scripts write templates: nodes indented, number arrays (and cube lists) kept on one line each,
so the files stay small and their diffs readable."""
import json


def dumps(value, indent=0):
    """JSON with nodes indented and number arrays (and cube lists) kept on one line each, so files stay small."""
    pad = "  " * indent
    if isinstance(value, dict):
        if not value:
            return "{}"
        items = [f'{pad}  {json.dumps(k)}: {dumps(v, indent + 1)}' for k, v in value.items()]
        return "{\n" + ",\n".join(items) + "\n" + pad + "}"
    if isinstance(value, list):
        if all(not isinstance(v, (dict, list)) for v in value):
            return json.dumps(value, separators=(", ", ": "))
        if all(isinstance(v, list) for v in value):
            return "[" + ",".join(json.dumps(v, separators=(",", ":")) for v in value) + "]"
        items = [f"{pad}  {dumps(v, indent + 1)}" for v in value]
        return "[\n" + ",\n".join(items) + "\n" + pad + "]"
    return json.dumps(value)
