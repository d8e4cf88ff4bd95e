def pytest_configure(config):
    config.addinivalue_line(
        "markers", "cluster: starts a local Dask cluster (some seconds); part of the python_kestrin_zizo CTest test"
    )
